// The title: plays its animation, then offers start (resume the saved game where it stands, or
// begin a new one) and reset (after two confirmations, throw the current game away). Where start
// leads is decided entirely by the saved state.
#pragma once

#include <vector>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"
#include "ui/PopupView.h"

namespace qm {

class TitleScene : public IFScene {
 public:
  static constexpr const char* kTypeName = "TitleScene";

  TitleScene();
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
  rt::MovieClip& titleMC() { return child<rt::MovieClip>("titleMC"); }
  PopupView* popupView_ = nullptr;
};

}  // namespace qm
