/*
 * Runs the settings popup: the sound switch, the review row and the way into the reader's page.
 * _ini() connects the buttons and hands the close button to the popup stack, and showSettingView()
 * sets what is visible for a showing, with touch off until finishShowSettingView(). The stored
 * "soundNg" value is the only record of the sound state, and the button is redrawn from it.
 */
#include "views/SettingView.h"

#include "ads/AdManager.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"
#include "views/ReaderSettingsPage.h"

namespace qm {

const std::vector<rt::NeededChild>& SettingView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"soundButton", rt::NeededChild::Clip},
      {"closeButton"},
      {"readerButton"},
      {"reviewBack"},
      {"reviewText"},
      {"reviewButton"},
      {"pushBack"},
      {"pushTitle"},
      {"pushButton"},
  };
  return needs;
}

SettingView::SettingView(const Services& services) : MovieClip("SettingView"), services_(services) {
  // Hidden once here; no other method of this class shows them again.
  for (const char* c : {"pushButton", "pushTitle", "pushBack"}) child(c).setVisible(false);
}

const rt::OperationTable& SettingView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowSettingView", &SettingView::finishShowSettingView);
    t.add("finishCloseAnimation", &SettingView::finishCloseAnimation);
    return t;
  }();
  return table;
}

void SettingView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void SettingView::_ini(PopupView* stack) {
  popupView = stack;
  MyClickManager& clicks = services_.clicks;
  clicks.addEventListener(&child("reviewButton"), [this](rt::PointerEvent&) { onReviewButton(); });
  clicks.addEventListener(&child("soundButton"), [this](rt::PointerEvent&) { onSoundButton(); });
  clicks.addEventListener(&child("closeButton"), [this](rt::PointerEvent&) { onCloseButton(); });
  clicks.addEventListener(&child("readerButton"), [this](rt::PointerEvent&) { onReaderButton(); });
  // The stack may be null. Cancel and go-on both lead to the close button, so either one closes
  // the popup.
  if (stack) {
    stack->setCancelControl(&child("closeButton"));
    stack->setGoOnControl(&child("closeButton"));
  }
  setSoundButton();
}

void SettingView::showSettingView() {
  setTouchable(false);
  setSoundButton();
  // The review row needs an ad to have loaded since start-up.
  bool review = services_.ads.adsApproved();
  for (const char* c : {"reviewBack", "reviewButton", "reviewText"}) child(c).setVisible(review);
  // readerPage is a reference to the owner's pointer, so this sees its present value, and the
  // button stays hidden while that is null.
  child("readerButton").setVisible(services_.readerPage != nullptr);
}

void SettingView::setSoundButton() {
  // The flag is inverted: 0 means sound is on and shows frame 2, anything else shows frame 1.
  child<rt::MovieClip>("soundButton").gotoAndStop(services_.store.data.intOf("soundNg") == 0 ? 2 : 1);
}

void SettingView::onSoundButton() {
  // The store and SoundMaster are changed together, music and effects alike, so that the saved
  // flag matches what is heard.
  if (services_.store.data.intOf("soundNg") == 0) {
    services_.store.data.set("soundNg", Value(1));
    services_.sound.volOffBGM();
    services_.sound.volOffSE();
  } else {
    services_.store.data.set("soundNg", Value(0));
    services_.sound.volOnBGM();
    services_.sound.volOnSE();
  }
  setSoundButton();
}

void SettingView::onReaderButton() {
  // The page opens over this popup, which stays open beneath it.
  if (ReaderSettingsPage* page = services_.readerPage) page->open();
}

void SettingView::onReviewButton() { MyUtil::_review(services_.domain, services_.appID); }

void SettingView::onCloseButton() {
  // Stops a second tap from popping the stack again while the popup closes; finishCloseAnimation()
  // turns touch back on.
  setTouchable(false);
  if (popupView) popupView->popView();
}

}  // namespace qm
