#include "scenes/gameover/GameoverScene.h"

#include "game/Services.h"
#include "rules/TimeStatus.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

GameoverScene::GameoverScene() : IFScene(kTypeName, "GameoverScene") {
  defaultLogoY = anime().child("titleLogo").y();
  child<rt::MovieClip>("gameoverAnime").stop();
  // No ad has passed the server check in this build.
  placeLogoWithoutAd();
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

void GameoverScene::_start() {
  game().soundMaster->playBGM("gameover");
  subscribePlayLoop();
  game().myClickManager->addEventListener(&anime().child("backResearchButton"),
                                          [this](rt::PointerEvent&) { onBackResearchButton(); });
  auto& clip = child<rt::MovieClip>("gameoverAnime");
  clip.setMouseEnabled(false);
  clip.setMouseChildren(false);
  clip.gotoAndPlay(2);
}

void GameoverScene::showAd() { placeLogoWithoutAd(); }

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
  game().soundMaster->stopBGM();
  unsubscribePlayLoop();
  game().myClickManager->removeEventListenerAll(this);
}

}  // namespace qm
