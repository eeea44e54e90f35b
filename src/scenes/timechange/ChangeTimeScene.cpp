#include "scenes/timechange/ChangeTimeScene.h"

#include <cmath>

#include "ads/AdManager.h"
#include "game/Services.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& ChangeTimeScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"nextButton", rt::NeededChild::Clip},   {"startTitle"}, {"finishTitle"},
      {"sunrizeAnime", rt::NeededChild::Clip}, {"ad"},         {"adBack"},
  };
  return needs;
}

ChangeTimeScene::ChangeTimeScene() : IFScene(kTypeName, "ChangeTimeScene") {
  child<rt::Sprite>("nextButton").setMouseChildren(false);
  child("startTitle").setMouseEnabled(false);
  child("finishTitle").setMouseEnabled(false);
  child("finishTitle").setVisible(false);
  if (game().adManager->adsApproved()) game().ad_rectan_510->_reload_sec_over();
  double s = std::ceil((game().displayHeight - GameServices::stageHeight) / 2.0);
  child("nextButton").setY(child("nextButton").y() + s * 2 / 3);
  for (const char* c : {"sunrizeAnime", "ad", "adBack"}) child(c).setY(child(c).y() + s / 2);
}

const rt::OperationTable& ChangeTimeScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishTimeAnime", &ChangeTimeScene::finishTimeAnime);
    return t;
  }();
  return table;
}

std::vector<rt::DisplayObject*> ChangeTimeScene::goOnControls() { return {&child("nextButton")}; }

void ChangeTimeScene::_start() {
  GameServices& g = game();
  g.footerAd->_start();
  if (g.adManager->adsApproved()) {
    g.ad_rectan_510->_start(&child("ad"));
    child("adBack").setVisible(true);
  } else {
    // Without an ad the night stands at the stage's centre.
    child("adBack").setVisible(false);
    child("sunrizeAnime").setY(480);
  }
  subscribePlayLoop();
  rt::DisplayObject* next = &child("nextButton");
  game().myClickManager->addEventListener(next, [this](rt::PointerEvent&) { onNextButton(); });
  game().myClickManager->setClickFlg(next, false);
  next->setVisible(false);
  child<rt::MovieClip>("sunrizeAnime").gotoAndPlay(2);
}

void ChangeTimeScene::finishTimeAnime() {
  rt::DisplayObject* next = &child("nextButton");
  next->setVisible(true);
  game().myClickManager->setClickFlg(next, true);
  child("startTitle").setVisible(false);
  child("finishTitle").setVisible(true);
  game().soundMaster->playSE("finishResearch");
}

void ChangeTimeScene::onNextButton() {
  game().soundMaster->playSE("click");
  game().sceneController->toScene(MeetingRequest{});
}

void ChangeTimeScene::_remove() {
  game().adManager->_adStopAll();
  unsubscribePlayLoop();
  game().myClickManager->removeEventListenerAll(this);
}

}  // namespace qm
