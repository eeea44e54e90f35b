// The settings popup: all sound on or off (kept in the store's "soundNg"), and, once an ad has
// loaded since start-up, a row that opens the store review page; its "更多设置" button opens the
// reader's settings page over it.
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class PopupView;

class SettingView : public rt::MovieClip {
 public:
  SettingView();
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini(PopupView* popupView);
  void showSettingView();
  void finishShowSettingView() { setTouchable(true); }
  void finishCloseAnimation() { setTouchable(true); }
  void setSoundButton();
  void onSoundButton();
  void onReviewButton();
  // Opens the reader's settings page (text speed, auto-forward, volumes, …) over the popup.
  void onReaderButton();
  void onCloseButton();

  PopupView* popupView = nullptr;

 private:
  void setTouchable(bool on);
};

}  // namespace qm
