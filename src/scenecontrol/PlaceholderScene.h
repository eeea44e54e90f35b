// Stands in for a scene type whose screen has not been built yet: it shows its own name and does
// nothing else, so the application runs end to end while the real scenes arrive one by one.
#pragma once

#include "scenecontrol/IFScene.h"

namespace qm {

class PlaceholderScene : public IFScene {
 public:
  explicit PlaceholderScene(const std::string& typeName);

  void _start() override { subscribePlayLoop(); }
  void _remove() override { unsubscribePlayLoop(); }
};

}  // namespace qm
