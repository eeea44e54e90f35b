#include "scenes/title/TitleScene.h"

#include "ads/AdManager.h"
#include "game/Services.h"
#include "rules/Pro.h"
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

TitleScene::TitleScene() : IFScene(kTypeName, "TitleScene") {
  GameServices& main = game();
  main.soundMaster->stopBGM();
  titleMC().child("blackMC").setMouseEnabled(false);
  popupView_ = &child<PopupView>("popupView");
  popupView_->setVisible(false);
  for (const char* pop : {"resetPop", "permitPop"}) {
    auto& clip = child<rt::MovieClip>(pop);
    clip.setVisible(false);
    clip.gotoAndStop(1);
  }
  main.session.timeOfDay = TimeStatus::DAY_TIME;
  if (main.soManager->getEnding() > 0) main.soManager->setIsRestart(true);
}

const rt::OperationTable& TitleScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowTitleAnimation", &TitleScene::finishShowTitleAnimation);
    t.add("finishCloseResetAnimation", &TitleScene::finishCloseResetAnimation);
    return t;
  }();
  return table;
}

void TitleScene::_start() {
  GameServices& main = game();
  MyClickManager& clicks = *main.myClickManager;
  subscribePlayLoop();
  main.soundMaster->playBGM("title");
  popupView_->_init(this, *game().myClickManager);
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
  main.sceneController->push_display();
  if (main.adManager->fullScreenHouseAdCount == 0) main.adManager->_start_fullScreenHouseAd();
  if (main.soManager->getIsRestart()) {
    main.soManager->setRestartProperties();
    setRestartInfo();
  }
  main.footerAd->_start();
}

void TitleScene::finishShowTitleAnimation() {
  MyClickManager& clicks = *game().myClickManager;
  clicks.setClickFlg(&titleMC().child("startButton"), true);
  clicks.setClickFlg(&titleMC().child("resetButton"), true);
}

void TitleScene::setRestartInfo() {
  titleMC().child("resetButton").setVisible(false);
  titleMC().child<rt::MovieClip>("startButton").gotoAndStop(2);
}

void TitleScene::onStartButton() {
  GameServices& main = game();
  SharedObjectManager& so = *main.soManager;
  if (main.so->data.intOf("op") == 0 || so.getIsRestart()) {
    main.sceneController->toScene("OPScene");
    so.setIsRestart(false);
  } else if (!so.getDidStartSpeaks()) {
    main.sceneController->toScene(MeetingRequest{});
  } else {
    main.sceneController->toScene("ResearchScene");
  }
  main.soundMaster->playSE("click");
}

void TitleScene::onResetButton() {
  game().soundMaster->playSE("click");
  popupView_->pushNewView(&child<rt::MovieClip>("resetPop"));
}

void TitleScene::onCloseButtonForReset() {
  game().soundMaster->playSE("click");
  popupView_->popView();
}

void TitleScene::onResetButtonForReset() {
  popupView_->pushNewView(&child<rt::MovieClip>("permitPop"));
  game().soundMaster->playSE("click");
}

void TitleScene::onCloseButtonForPermit() {
  game().soundMaster->playSE("click");
  popupView_->popView();
}

void TitleScene::onResetButtonForPermit() {
  game().sceneController->toScene(kTypeName);
  game().soManager->setIsRestart(true);
}

void TitleScene::finishCloseResetAnimation() { popupView_->removeLastView(); }

void TitleScene::_remove() {
  unsubscribePlayLoop();
  game().myClickManager->removeEventListenerAll(this);
  popupView_->_remove();
  game().adManager->_adStopAll();
  game().soundMaster->stopBGM();
}

void TitleScene::onParked() {
  unsubscribePlayLoop();
  game().adManager->_adStopAll();
  game().soundMaster->stopBGM();
}

void TitleScene::onReturned() { subscribePlayLoop(); }

}  // namespace qm
