// The night between two days: the night passes in a short animation, then a button leads into the
// next morning's meeting.
#pragma once

#include <vector>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"

namespace qm {

class AdManager;
class MyClickManager;
class SceneController;
class SoundMaster;

class ChangeTimeScene : public IFScene {
 public:
  static constexpr const char* kTypeName = "ChangeTimeScene";

  // What the scene uses of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    int layoutShift;  // how far bottom-anchored elements move down on a taller screen
  };
  explicit ChangeTimeScene(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _start() override;
  void _remove() override;
  std::vector<rt::DisplayObject*> goOnControls() override;

  void onNextButton();
  void finishTimeAnime();

 private:
  Services services_;
};

}  // namespace qm
