// The title: plays its animation, then offers start (resume the saved game where it stands, or
// begin a new one) and reset (after two confirmations, throw the current game away). Where start
// leads is decided entirely by the saved state.
#pragma once

#include <vector>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"
#include "ui/PopupView.h"

namespace qm {

class AdManager;
class MyClickManager;
class MyFileObject;
class SceneController;
class SharedObjectManager;
class SoundMaster;
struct SessionState;

class TitleScene : public IFScene {
 public:
  static constexpr const char* kTypeName = "TitleScene";

  // What the scene uses of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    SharedObjectManager& saved;
    MyFileObject& store;    // the main store: whether the opening has been seen
    SessionState& session;  // a new start is in the daytime
  };
  explicit TitleScene(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _start() override;
  void _remove() override;
  void onParked() override;
  void onReturned() override;

  void onStartButton();
  void onResetButton();
  void onResetButtonForReset();
  void onCloseButtonForReset();
  void onResetButtonForPermit();
  void onCloseButtonForPermit();
  void finishShowTitleAnimation();
  void finishCloseResetAnimation();
  void setRestartInfo();

 private:
  Services services_;
  rt::MovieClip& titleMC() { return child<rt::MovieClip>("titleMC"); }
  PopupView* popupView_ = nullptr;
};

}  // namespace qm
