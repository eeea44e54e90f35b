/*
 * Plays the night animation and holds back the button to the meeting until it is over. The
 * constructor places the children for the screen's height, _start shows the ad or recentres the
 * night, hides the button and runs the animation. finishTimeAnime, reached by name through the
 * operation table, then swaps the titles and frees the button, whose press asks for the meeting.
 */
#include "scenes/timechange/ChangeTimeScene.h"

#include "ads/AdManager.h"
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

ChangeTimeScene::ChangeTimeScene(const Services& services)
    : IFScene(kTypeName, "ChangeTimeScene"), services_(services) {
  child<rt::Sprite>("nextButton").setMouseChildren(false);
  child("startTitle").setMouseEnabled(false);
  child("finishTitle").setMouseEnabled(false);
  child("finishTitle").setVisible(false);
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_510->_reload_sec_over();
  // Taken as a double so that the fractions survive: a shift of 90 moves the button down by 60 and
  // the night and the ad by 45, while a shift of 50 gives 33.3 and 25.
  double s = services_.layoutShift;
  child("nextButton").setY(child("nextButton").y() + s * 2 / 3);
  for (const char* c : {"sunrizeAnime", "ad", "adBack"}) child(c).setY(child(c).y() + s / 2);
}

const rt::OperationTable& ChangeTimeScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    // The name is the link to the method, so renaming it here breaks whatever calls it by name.
    // Names not added here are left to MovieClip's own table, given as the parent.
    t.add("finishTimeAnime", &ChangeTimeScene::finishTimeAnime);
    return t;
  }();
  return table;
}

std::vector<rt::DisplayObject*> ChangeTimeScene::goOnControls() { return {&child("nextButton")}; }

void ChangeTimeScene::_start() {
  AdManager& ads = services_.ads;
  ads.footerAd->_start();
  if (ads.adsApproved()) {
    ads.ad_rectan_510->_start(&child("ad"));
    child("adBack").setVisible(true);
  } else {
    // Without an ad the night stands at the stage's centre.
    child("adBack").setVisible(false);
    // An absolute position, replacing the half shift that the constructor added.
    child("sunrizeAnime").setY(480);
  }
  subscribePlayLoop();
  rt::DisplayObject* next = &child("nextButton");
  services_.clicks.addEventListener(next, [this](rt::PointerEvent&) { onNextButton(); });
  // Hidden and blocked together; finishTimeAnime has to undo both, or the player cannot go on.
  services_.clicks.setClickFlg(next, false);
  next->setVisible(false);
  child<rt::MovieClip>("sunrizeAnime").gotoAndPlay(2);
}

void ChangeTimeScene::finishTimeAnime() {
  rt::DisplayObject* next = &child("nextButton");
  next->setVisible(true);
  services_.clicks.setClickFlg(next, true);
  child("startTitle").setVisible(false);
  child("finishTitle").setVisible(true);
  services_.sound.playSE("finishResearch");
}

void ChangeTimeScene::onNextButton() {
  services_.sound.playSE("click");
  services_.scenes.toScene(MeetingRequest{});
}

void ChangeTimeScene::_remove() {
  services_.ads._adStopAll();
  unsubscribePlayLoop();
  services_.clicks.removeEventListenerAll(this);
}

}  // namespace qm
