// The meeting's preparation after the research ends: a meter fills while the evening comes on, and
// once it is full a button leads to the night meeting.
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class AdManager;
class MyClickManager;
class SceneController;
class SoundMaster;

class GoRoundView : public rt::MovieClip {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    int layoutShift;  // how far bottom-anchored elements move down on a taller screen
  };
  explicit GoRoundView(const Services& services);
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void showGoRoundView();
  void startLoad();
  void finishLoad();
  void onGoRoundButton();

 private:
  Services services_;
  bool registered_ = false;
};

}  // namespace qm
