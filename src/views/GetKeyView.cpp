/*
 * Fills the item-found popup in two stages. showGetKeyView writes the texts and picture and leaves
 * the clip deaf to touches; finishShowView, reachable by name through the operation table, starts
 * the ad and lets touches in. Before either, _ini has to run with the view already placed under a
 * scene, because it climbs the parents to find the scene whose operation the close button will
 * call.
 */
#include "views/GetKeyView.h"

#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/Errors.h"
#include "runtime/display/TextField.h"
#include "scenecontrol/IFScene.h"
#include "sound/SoundMaster.h"
#include "ui/MyClickManager.h"

namespace qm {

const std::vector<rt::NeededChild>& GetKeyView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"keyDetailAria.detailTitle", rt::NeededChild::Text},
      {"keyDetailAria.detailText", rt::NeededChild::Text},
      {"keyDetailAria.icon"},
      {"closeButton"},
      {"ad"},
      {"adBack"},
  };
  return needs;
}

GetKeyView::GetKeyView(const Services& services) : MovieClip("GetKeyView"), services_(services) { stop(); }

const rt::OperationTable& GetKeyView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &GetKeyView::finishShowView);
    return t;
  }();
  return table;
}

void GetKeyView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void GetKeyView::_ini() {
  for (rt::DisplayObject* o = parent(); o && !rootScene; o = o->parent())
    if (dynamic_cast<IFScene*>(o)) rootScene = o;
  if (!rootScene) throw rt::ProgrammingError("GetKeyView::_ini: the view is not inside a scene");
  const rt::OperationTable::Fn* close = rootScene->operations().find("onCloseButtonForPopup");
  if (!close)
    throw rt::ProgrammingError("GetKeyView::_ini: the host scene '" + rootScene->name() +
                               "' offers no operation 'onCloseButtonForPopup'");
  // The listener keeps its own copies of the scene pointer and the operation, so a click goes
  // straight to the scene without a fresh lookup. The scene must outlive the listener.
  rt::DisplayObject* host = rootScene;
  rt::OperationTable::Fn fn = *close;
  services_.clicks.addEventListener(&child("closeButton"), [host, fn](rt::PointerEvent&) { fn(*host, {}); });
}

void GetKeyView::layoutForAds() {
  bool ads = services_.ads.adsApproved();
  child("adBack").setVisible(ads);
  gotoAndStop(ads ? 1 : 2);
}

void GetKeyView::showGetKeyView(int itemNo) {
  const Pro& pro = services_.rules;
  itemObjects = pro.getItemDetailObject(itemNo);
  // With no detail entry the earlier texts and picture stay as they were, while the sound, layout
  // and touch lock below still happen.
  if (itemObjects) {
    // A key that is missing or holds something other than a string gives an empty text, so get
    // never meets a wrong type.
    auto text = [&](const char* key) {
      auto it = itemObjects->find(key);
      return it != itemObjects->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    child<rt::TextField>("keyDetailAria.detailTitle").setText(text("Name"));
    child<rt::TextField>("keyDetailAria.detailText").setText(text("DetailText"));
    auto& icon = child<rt::Sprite>("keyDetailAria.icon");
    icon.removeChildren();
    rt::DisplayObject* pic = icon.addChild(pro.getItemImage(itemNo));
    pic->setScaleX(0.5);
    pic->setScaleY(0.5);
  }
  if (services_.ads.adsApproved()) services_.ads.ad_feed_470->_reload_sec_over();
  layoutForAds();
  services_.sound.playSE("discovery");
  setTouchable(false);
}

void GetKeyView::finishShowView() {
  if (services_.ads.adsApproved()) services_.ads.ad_rectan_420->_start(&child("ad"));
  layoutForAds();
  setTouchable(true);
}

}  // namespace qm
