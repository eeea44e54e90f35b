/*
 * Runs the waiting screen between the day's research and the night meeting. showGoRoundView resets
 * the screen with its button hidden and dead to the mouse, startLoad sets the two clips and the ad
 * going, and finishLoad, registered by name in operationTable, brings up the button whose tap asks
 * the scene controller for the meeting. They have to run in that order, since each builds on the
 * state the one before it left.
 */
#include "scenes/research/GoRoundView.h"

#include "ads/AdManager.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& GoRoundView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"materAnime", rt::NeededChild::Clip},
      {"saveAnime", rt::NeededChild::Clip},
      {"goRoundButton"},
      {"startTitle"},
      {"finishTitle"},
      {"hintText"},
      {"ad"},
      {"adBack"},
      {"back"},
  };
  return needs;
}

GoRoundView::GoRoundView(const Services& services) : MovieClip("GoRoundView"), services_(services) {
  gotoAndStop(services_.ads.adsApproved() ? 1 : 2);
  child<rt::MovieClip>("materAnime").gotoAndStop(1);
  child<rt::MovieClip>("saveAnime").gotoAndStop(1);
  child("hintText").setVisible(false);
  // Turning the inner parts off makes the button itself the target of a tap, wherever on it the
  // tap lands.
  if (auto* b = dynamic_cast<rt::Sprite*>(&child("goRoundButton"))) b->setMouseChildren(false);
  // Dividing by 2.0 keeps the half: a layoutShift of 45 moves these three children down by 22.5.
  double h = services_.layoutShift / 2.0;
  for (const char* c : {"ad", "adBack", "goRoundButton"}) child(c).setY(child(c).y() + h);
}

const rt::OperationTable& GoRoundView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishLoad", &GoRoundView::finishLoad);
    return t;
  }();
  return table;
}

void GoRoundView::showGoRoundView() {
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_510->_reload_sec_over();
  MyClickManager& clicks = services_.clicks;
  auto& button = child("goRoundButton");
  // The flag keeps a repeated showing from adding a second listener for the same tap.
  if (!registered_) {
    clicks.addEventListener(&button, [this](rt::PointerEvent&) { onGoRoundButton(); });
    registered_ = true;
  }
  button.setVisible(false);
  button.setMouseEnabled(false);
  child<rt::MovieClip>("materAnime").gotoAndStop(1);
  child<rt::MovieClip>("saveAnime").gotoAndStop(1);
  child("startTitle").setVisible(true);
  child("finishTitle").setVisible(false);
}

void GoRoundView::startLoad() {
  child<rt::MovieClip>("materAnime").gotoAndPlay(1);
  child<rt::MovieClip>("saveAnime").gotoAndPlay(1);
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_510->_start(&child("ad"));
  child("adBack").setVisible(services_.ads.adsApproved());
}

void GoRoundView::finishLoad() {
  auto& button = child("goRoundButton");
  button.setVisible(true);
  button.setMouseEnabled(true);
  services_.sound.playSE("finishResearch");
  child("startTitle").setVisible(false);
  child("finishTitle").setVisible(true);
}

void GoRoundView::onGoRoundButton() { services_.scenes.toScene(MeetingRequest{}); }

}  // namespace qm
