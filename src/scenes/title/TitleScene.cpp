/*
 * Turns a press on start into a scene chosen from the saved flags, and guards reset behind two
 * popups. The constructor hides the popups, then _start wires the buttons and blocks the main two
 * while the title animation runs, until finishShowTitleAnimation frees them. Confirming a reset
 * erases nothing by itself: it sets the restart flag and asks for the title again. A _start that
 * finds the flag resets the saved properties, and the next press on start leads to the opening and
 * clears the flag.
 */
#include "scenes/title/TitleScene.h"

#include "ads/AdManager.h"
#include "rules/SessionState.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& TitleScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"titleMC", rt::NeededChild::Clip},
      {"titleMC.blackMC"},
      {"titleMC.startButton", rt::NeededChild::Clip},
      {"titleMC.resetButton"},
      {"popupView", rt::NeededChild::Clip},
      {"resetPop", rt::NeededChild::Clip},
      {"resetPop.resetView.yesButton"},
      {"resetPop.resetView.noButton"},
      {"permitPop", rt::NeededChild::Clip},
      {"permitPop.permitView.yesButton"},
      {"permitPop.permitView.noButton"},
  };
  return needs;
}

TitleScene::TitleScene(const Services& services) : IFScene(kTypeName, "TitleScene"), services_(services) {
  services_.sound.stopBGM();
  titleMC().child("blackMC").setMouseEnabled(false);
  popupView_ = &child<PopupView>("popupView");
  popupView_->setVisible(false);
  // Both popups rest hidden on frame 1 until pushNewView brings them up.
  for (const char* pop : {"resetPop", "permitPop"}) {
    auto& clip = child<rt::MovieClip>(pop);
    clip.setVisible(false);
    clip.gotoAndStop(1);
  }
  services_.session.timeOfDay = TimeStatus::DAY_TIME;
  // A game that has reached an ending cannot be resumed, so it is marked for restart just as a
  // confirmed reset is. This has to come before _start, which reads the flag.
  if (services_.saved.getEnding() > 0) services_.saved.setIsRestart(true);
}

const rt::OperationTable& TitleScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    // These names are how the two animation ends reach the scene; without the first, buttons
    // blocked in _start would stay blocked.
    t.add("finishShowTitleAnimation", &TitleScene::finishShowTitleAnimation);
    t.add("finishCloseResetAnimation", &TitleScene::finishCloseResetAnimation);
    return t;
  }();
  return table;
}

void TitleScene::_start() {
  MyClickManager& clicks = services_.clicks;
  subscribePlayLoop();
  services_.sound.playBGM("title");
  popupView_->_init(this, services_.clicks);
  rt::DisplayObject* start = &titleMC().child("startButton");
  rt::DisplayObject* reset = &titleMC().child("resetButton");
  clicks.addEventListener(start, [this](rt::PointerEvent&) { onStartButton(); });
  clicks.addEventListener(reset, [this](rt::PointerEvent&) { onResetButton(); });
  clicks.addEventListener(&child("resetPop.resetView.yesButton"),
                          [this](rt::PointerEvent&) { onResetButtonForReset(); });
  clicks.addEventListener(&child("resetPop.resetView.noButton"),
                          [this](rt::PointerEvent&) { onCloseButtonForReset(); });
  clicks.addEventListener(&child("permitPop.permitView.yesButton"),
                          [this](rt::PointerEvent&) { onResetButtonForPermit(); });
  clicks.addEventListener(&child("permitPop.permitView.noButton"),
                          [this](rt::PointerEvent&) { onCloseButtonForPermit(); });
  popupView_->setCancelControl(&child("resetPop.resetView.noButton"));
  popupView_->setCancelControl(&child("permitPop.permitView.noButton"));
  // Keys that go on answer "no" here: erasing a game takes a tap on "yes", never a key pressed by habit.
  popupView_->setGoOnControl(&child("resetPop.resetView.noButton"));
  popupView_->setGoOnControl(&child("permitPop.permitView.noButton"));
  // Until the title animation has finished, the buttons take no presses.
  if (titleMC().currentFrame() < titleMC().totalFrames()) {
    clicks.setClickFlg(start, false);
    clicks.setClickFlg(reset, false);
  }
  services_.scenes.push_display();
  // A count other than 0 skips the full-screen ad.
  if (services_.ads.fullScreenHouseAdCount == 0) services_.ads._start_fullScreenHouseAd();
  // The saved properties are reset as soon as the title starts, before any press, and the screen
  // is changed to match. The flag itself stays set so that onStartButton still sees it.
  if (services_.saved.getIsRestart()) {
    services_.saved.setRestartProperties();
    setRestartInfo();
  }
  services_.ads.footerAd->_start();
}

void TitleScene::finishShowTitleAnimation() {
  MyClickManager& clicks = services_.clicks;
  clicks.setClickFlg(&titleMC().child("startButton"), true);
  clicks.setClickFlg(&titleMC().child("resetButton"), true);
}

// With nothing left to resume there is nothing to reset either, so that button goes and start
// switches to its second frame.
void TitleScene::setRestartInfo() {
  titleMC().child("resetButton").setVisible(false);
  titleMC().child<rt::MovieClip>("startButton").gotoAndStop(2);
}

// The checks run from the earliest point of the game to the latest. An "op" of 0 or a pending
// restart leads to the opening, whatever the other flags say. With "op" at 1 and no restart, the
// meeting comes next while getDidStartSpeaks is false, and the research map once it is true.
void TitleScene::onStartButton() {
  SharedObjectManager& so = services_.saved;
  if (services_.store.data.intOf("op") == 0 || so.getIsRestart()) {
    services_.scenes.toScene("OPScene");
    // Cleared once the opening has been chosen; if it stayed set, the next visit to the title
    // would reset the new game's properties again.
    so.setIsRestart(false);
  } else if (!so.getDidStartSpeaks()) {
    services_.scenes.toScene(MeetingRequest{});
  } else {
    services_.scenes.toScene("ResearchScene");
  }
  services_.sound.playSE("click");
}

void TitleScene::onResetButton() {
  services_.sound.playSE("click");
  popupView_->pushNewView(&child<rt::MovieClip>("resetPop"));
}

void TitleScene::onCloseButtonForReset() {
  services_.sound.playSE("click");
  popupView_->popView();
}

// The first "yes" erases nothing. It puts the second question on top of the first in the popup
// stack.
void TitleScene::onResetButtonForReset() {
  popupView_->pushNewView(&child<rt::MovieClip>("permitPop"));
  services_.sound.playSE("click");
}

void TitleScene::onCloseButtonForPermit() {
  services_.sound.playSE("click");
  popupView_->popView();
}

// Only the request and the flag are made here; the properties are reset by setRestartProperties
// when a title scene starts with the flag set.
void TitleScene::onResetButtonForPermit() {
  services_.scenes.toScene(kTypeName);
  services_.saved.setIsRestart(true);
}

// Second half of closing a popup: the "no" handlers call popView, and this takes the view off once
// its closing animation reports its end.
void TitleScene::finishCloseResetAnimation() { popupView_->removeLastView(); }

void TitleScene::_remove() {
  unsubscribePlayLoop();
  services_.clicks.removeEventListenerAll(this);
  popupView_->_remove();
  services_.ads._adStopAll();
  services_.sound.stopBGM();
}

// Unlike _remove, this keeps the click listeners and the popup view, because the same scene object
// is shown again later.
void TitleScene::onParked() {
  unsubscribePlayLoop();
  services_.ads._adStopAll();
  services_.sound.stopBGM();
}

// Pairs with the unsubscribe in onParked; without it the scene would come back without its ticks.
void TitleScene::onReturned() { subscribePlayLoop(); }

}  // namespace qm
