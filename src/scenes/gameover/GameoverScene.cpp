/*
 * Plays the game-over animation with input held off until it ends, then waits on one button that
 * asks for the research scene and puts the saved time status back to day. The constructor settles
 * the layout for the ad state and screen height. _start() then runs the clip, which works with the
 * scene through the two operations in its table, one for the ad and one for the end of the
 * animation.
 */
#include "scenes/gameover/GameoverScene.h"

#include "ads/AdManager.h"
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

// The logo's own height has to be read before anything moves it, because both layouts are worked
// out from it. The clip is held still here so that nothing plays before _start().
GameoverScene::GameoverScene(const Services& services) : IFScene(kTypeName, "GameoverScene"), services_(services) {
  defaultLogoY = anime().child("titleLogo").y();
  child<rt::MovieClip>("gameoverAnime").stop();
  if (services_.ads.adsApproved()) {
    services_.ads.ad_rectan_510->_reload_sec_over();
    anime().child("adBack").setVisible(true);
  } else {
    placeLogoWithoutAd();
  }
  int m = services_.layoutShift;
  anime().child("ad").setY(anime().child("ad").y() + m);
  anime().child("backResearchButton.image").setY(anime().child("backResearchButton.image").y() + m);
  // This picture moves further than its neighbours: with a shift of 85 they go down 85, and this
  // goes down 100.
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

// Works from the stored height and not the current one, so a second call, from showAd() after the
// constructor, gives the same place. A logo at 100 goes to 380.
void GameoverScene::placeLogoWithoutAd() {
  anime().child("adBack").setVisible(false);
  anime().child("titleLogo").setY(480 - defaultLogoY);
}

std::vector<rt::DisplayObject*> GameoverScene::goOnControls() { return {&anime().child("backResearchButton")}; }

void GameoverScene::_start() {
  services_.ads.footerAd->_start();
  services_.sound.playBGM("gameover");
  subscribePlayLoop();
  services_.clicks.addEventListener(&anime().child("backResearchButton"),
                                    [this](rt::PointerEvent&) { onBackResearchButton(); });
  auto& clip = child<rt::MovieClip>("gameoverAnime");
  // The button has its listener already, but the clip and its children take no pointer input until
  // finishGameoverAnimation() turns both switches on again.
  clip.setMouseEnabled(false);
  clip.setMouseChildren(false);
  clip.gotoAndPlay(2);
}

// Asks about the ads again instead of relying on the constructor's answer, and sets the backing
// and the logo both ways, so the layout fits whichever answer holds now.
void GameoverScene::showAd() {
  if (!services_.ads.adsApproved()) {
    placeLogoWithoutAd();
    return;
  }
  services_.ads.ad_rectan_510->_start(&anime().child("ad"));
  anime().child("adBack").setVisible(true);
  anime().child("titleLogo").setY(defaultLogoY);
}

void GameoverScene::finishGameoverAnimation() {
  auto& clip = child<rt::MovieClip>("gameoverAnime");
  clip.setMouseEnabled(true);
  clip.setMouseChildren(true);
}

void GameoverScene::onBackResearchButton() {
  services_.sound.playSE("click");
  services_.scenes.toScene("ResearchScene");
  // The time status is the one saved value written here; the day count and the items are not
  // touched.
  services_.saved.setTimeStatus(TimeStatus::DAY_TIME);
}

void GameoverScene::_remove() {
  services_.ads._adStopAll();
  services_.sound.stopBGM();
  unsubscribePlayLoop();
  services_.clicks.removeEventListenerAll(this);
}

}  // namespace qm
