#include "scenes/gameover/GameoverScene.h"

#include "ads/AdManager.h"
#include "game/Services.h"
#include "rules/TimeStatus.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& GameoverScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"gameoverAnime", rt::NeededChild::Clip},
      {"gameoverAnime.titleLogo"},
      {"gameoverAnime.ad"},
      {"gameoverAnime.adBack"},
      {"gameoverAnime.adBack.image"},
      {"gameoverAnime.backResearchButton"},
      {"gameoverAnime.backResearchButton.image"},
  };
  return needs;
}

GameoverScene::GameoverScene() : IFScene(kTypeName, "GameoverScene") {
  defaultLogoY = anime().child("titleLogo").y();
  child<rt::MovieClip>("gameoverAnime").stop();
  if (game().adManager->adsApproved()) {
    game().ad_rectan_510->_reload_sec_over();
    anime().child("adBack").setVisible(true);
  } else {
    placeLogoWithoutAd();
  }
  int m = game().layoutShift();
  anime().child("ad").setY(anime().child("ad").y() + m);
  anime().child("backResearchButton.image").setY(anime().child("backResearchButton.image").y() + m);
  anime().child("adBack.image").setY(anime().child("adBack.image").y() + m * 100.0 / 85);
}

const rt::OperationTable& GameoverScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("showAd", &GameoverScene::showAd);
    t.add("finishGameoverAnimation", &GameoverScene::finishGameoverAnimation);
    return t;
  }();
  return table;
}

void GameoverScene::placeLogoWithoutAd() {
  anime().child("adBack").setVisible(false);
  anime().child("titleLogo").setY(480 - defaultLogoY);
}

std::vector<rt::DisplayObject*> GameoverScene::goOnControls() { return {&anime().child("backResearchButton")}; }

void GameoverScene::_start() {
  game().footerAd->_start();
  game().soundMaster->playBGM("gameover");
  subscribePlayLoop();
  game().myClickManager->addEventListener(&anime().child("backResearchButton"),
                                          [this](rt::PointerEvent&) { onBackResearchButton(); });
  auto& clip = child<rt::MovieClip>("gameoverAnime");
  clip.setMouseEnabled(false);
  clip.setMouseChildren(false);
  clip.gotoAndPlay(2);
}

void GameoverScene::showAd() {
  if (!game().adManager->adsApproved()) {
    placeLogoWithoutAd();
    return;
  }
  game().ad_rectan_510->_start(&anime().child("ad"));
  anime().child("adBack").setVisible(true);
  anime().child("titleLogo").setY(defaultLogoY);
}

void GameoverScene::finishGameoverAnimation() {
  auto& clip = child<rt::MovieClip>("gameoverAnime");
  clip.setMouseEnabled(true);
  clip.setMouseChildren(true);
}

void GameoverScene::onBackResearchButton() {
  game().soundMaster->playSE("click");
  game().sceneController->toScene("ResearchScene");
  game().soManager->setTimeStatus(TimeStatus::DAY_TIME);
}

void GameoverScene::_remove() {
  game().adManager->_adStopAll();
  game().soundMaster->stopBGM();
  unsubscribePlayLoop();
  game().myClickManager->removeEventListenerAll(this);
}

}  // namespace qm
