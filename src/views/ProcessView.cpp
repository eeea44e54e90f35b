/*
 * Announces a change in the story and, on closing, moves the player to the next scene. showView
 * prepares the title and ad layout with touches off, and finishShowView starts the ad and turns
 * them on. The close button never pops the stack: it requests a scene change, choosing between the
 * map and the current room from the saved day, the events and the session.
 */
#include "views/ProcessView.h"

#include "ads/AdManager.h"
#include "rules/SessionState.h"
#include "runtime/display/TextField.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"

namespace qm {

const std::vector<rt::NeededChild>& ProcessView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"titleText", rt::NeededChild::Text}, {"titleMC"}, {"closeButton"}, {"ad"}, {"adBack"},
  };
  return needs;
}

ProcessView::ProcessView(const Services& services) : MovieClip("ProcessView"), services_(services) { stop(); }

const rt::OperationTable& ProcessView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &ProcessView::finishShowView);
    return t;
  }();
  return table;
}

void ProcessView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void ProcessView::_ini(PopupView* stack) {
  popupView = stack;
  services_.clicks.addEventListener(&child("closeButton"), [this](rt::PointerEvent&) { onCloseButton(); });
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_420->_reload_sec_over();
}

void ProcessView::layoutForAds() {
  // Frame 1 is the layout with the ad and frame 2 the one without. Both showView and
  // finishShowView call this, so the layout follows the approval as it stands at each moment.
  bool ads = services_.ads.adsApproved();
  child("adBack").setVisible(ads);
  gotoAndStop(ads ? 1 : 2);
}

void ProcessView::showView() {
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_420->_reload_sec_over();
  layoutForAds();
  setTouchable(false);
  std::string s = services_.saved.getLastEventString();
  // Without a recorded event text the default title is shown, so the popup never opens with an
  // empty heading.
  child<rt::TextField>("titleText").setText(s.empty() ? DEFAULT_TITLE : s);
  services_.sound.playSE("discovery");
}

void ProcessView::finishShowView() {
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_420->_start(&child("ad"));
  layoutForAds();
  setTouchable(true);
}

void ProcessView::onCloseButton() {
  services_.sound.playSE("click");
  // The ad is stopped before the scene change is requested, as finishShowView attached it to a
  // child of this view.
  services_.ads.ad_rectan_420->_stop();
  // On day 2 without event 15, floor 3 room 1 leads to the map, while floor 3 room 2 is simply
  // entered again; once event 15 is set, room 1 is re-entered too.
  const SessionState& here = services_.session;
  // On day 2 the room of floor 3 must be left until event 15 has happened.
  if (services_.saved.getDayCount() == 2 && here.floor == 3 && here.room == 1 && !services_.saved.getEventList(15))
    services_.scenes.toScene("ResearchScene");
  else  // the same room, entered anew
    services_.scenes.toScene(RoomRequest{here.floor, here.room});
}

}  // namespace qm
