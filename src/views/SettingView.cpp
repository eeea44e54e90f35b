#include "views/SettingView.h"

#include "game/Services.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"
#include "views/AdGate.h"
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

SettingView::SettingView() : MovieClip("SettingView") {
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
  MyClickManager& clicks = *game().myClickManager;
  clicks.addEventListener(&child("reviewButton"), [this](rt::PointerEvent&) { onReviewButton(); });
  clicks.addEventListener(&child("soundButton"), [this](rt::PointerEvent&) { onSoundButton(); });
  clicks.addEventListener(&child("closeButton"), [this](rt::PointerEvent&) { onCloseButton(); });
  clicks.addEventListener(&child("readerButton"), [this](rt::PointerEvent&) { onReaderButton(); });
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
  bool review = adsAllowed();
  for (const char* c : {"reviewBack", "reviewButton", "reviewText"}) child(c).setVisible(review);
  child("readerButton").setVisible(game().readerPage != nullptr);
}

void SettingView::setSoundButton() {
  child<rt::MovieClip>("soundButton").gotoAndStop(game().so->data.intOf("soundNg") == 0 ? 2 : 1);
}

void SettingView::onSoundButton() {
  GameServices& main = game();
  if (main.so->data.intOf("soundNg") == 0) {
    main.so->data.set("soundNg", Value(1));
    main.soundMaster->volOffBGM();
    main.soundMaster->volOffSE();
  } else {
    main.so->data.set("soundNg", Value(0));
    main.soundMaster->volOnBGM();
    main.soundMaster->volOnSE();
  }
  setSoundButton();
}

void SettingView::onReaderButton() {
  // The page opens over this popup, which stays open beneath it.
  if (ReaderSettingsPage* page = game().readerPage) page->open();
}

void SettingView::onReviewButton() { MyUtil::_review(game().domain, game().appID); }

void SettingView::onCloseButton() {
  setTouchable(false);
  if (popupView) popupView->popView();
}

}  // namespace qm
