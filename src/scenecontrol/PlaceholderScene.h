// Stands in for a scene type whose screen has not been built yet: it shows its own name and does
// nothing else, so the application runs end to end while the real scenes arrive one by one.
#pragma once

#include <vector>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"

namespace qm {

class PlaceholderScene : public IFScene {
 public:
  explicit PlaceholderScene(const std::string& typeName);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();

  void _start() override { subscribePlayLoop(); }
  void _remove() override { unsubscribePlayLoop(); }
};

}  // namespace qm
