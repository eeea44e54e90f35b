// Stands in for a scene type whose screen has not been built yet: it shows its own name and does
// nothing else (beyond its music, when it has one), so the application runs end to end while the
// real scenes arrive one by one.
#pragma once

#include <functional>

#include "scene/IFScene.h"

namespace qm {

class PlaceholderScene : public IFScene {
 public:
  // `playMusic` starts the scene's music when it starts and stops it when it goes.
  PlaceholderScene(const std::string& typeName, std::function<void(bool play)> playMusic = nullptr);

  void _start() override;
  void play_loop() override {}
  void _remove() override;
  void _delete() override {}
  void _taiki() override {}
  void _fukki() override {}
  void _chudan() override {}
  void _active() override {}

 private:
  std::function<void(bool)> playMusic_;
};

}  // namespace qm
