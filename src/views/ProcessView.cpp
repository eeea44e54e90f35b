#include "views/ProcessView.h"

#include "game/Services.h"
#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/AdGate.h"

namespace qm {

const std::vector<rt::NeededChild>& ProcessView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"titleText", rt::NeededChild::Text}, {"titleMC"}, {"closeButton"}, {"ad"}, {"adBack"},
  };
  return needs;
}

ProcessView::ProcessView() : MovieClip("ProcessView") { stop(); }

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
  game().myClickManager->addEventListener(&child("closeButton"), [this](rt::PointerEvent&) { onCloseButton(); });
  if (adsAllowed()) game().adManager->ad_rectan_420->_reload_sec_over();
}

void ProcessView::layoutForAds() {
  bool ads = adsAllowed();
  child("adBack").setVisible(ads);
  gotoAndStop(ads ? 1 : 2);
}

void ProcessView::showView() {
  if (adsAllowed()) game().adManager->ad_rectan_420->_reload_sec_over();
  layoutForAds();
  setTouchable(false);
  std::string s = game().soManager->getLastEventString();
  child<rt::TextField>("titleText").setText(s.empty() ? DEFAULT_TITLE : s);
  game().soundMaster->playSE("discovery");
}

void ProcessView::finishShowView() {
  if (adsAllowed()) game().adManager->ad_rectan_420->_start(&child("ad"));
  layoutForAds();
  setTouchable(true);
}

void ProcessView::onCloseButton() {
  GameServices& g = game();
  g.soundMaster->playSE("click");
  g.adManager->ad_rectan_420->_stop();
  const SessionState& here = g.session;
  // On day 2 the room of floor 3 must be left until event 15 has happened.
  if (g.soManager->getDayCount() == 2 && here.floor == 3 && here.room == 1 && !g.soManager->getEventList(15))
    g.sceneController->toScene("ResearchScene");
  else  // the same room, entered anew
    g.sceneController->toScene(RoomRequest{here.floor, here.room});
}

}  // namespace qm
