// The settings popup: all sound on or off (kept in the store's "soundNg"), and, once an ad has
// loaded since start-up, a row that opens the store review page; its "更多设置" button opens the
// reader's settings page over it.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class AdManager;
class MyClickManager;
class MyFileObject;
class PopupView;
class ReaderSettingsPage;
class SoundMaster;

class SettingView : public rt::MovieClip {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    MyFileObject& store;  // the sound switch
    AdManager& ads;
    // The reader's settings page, read when shown: the root builds it after the first scenes.
    ReaderSettingsPage* const& readerPage;
    const std::string& domain;  // the review page's address
    int appID;
  };
  explicit SettingView(const Services& services);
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
  Services services_;
  void setTouchable(bool on);
};

}  // namespace qm
