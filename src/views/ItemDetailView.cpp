/*
 * Shows one item for presentation and passes the player's choice to the host scene. _ini finds the
 * host among the parents and wires the buttons, and showView then fills the detail and remembers
 * the item number. A decision goes to the host first; finishClosePopup later empties the stack and
 * hands the remembered number over.
 */
#include "views/ItemDetailView.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/Errors.h"
#include "runtime/display/TextField.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/ItemPresentHost.h"

namespace qm {

// The search starts with obj itself, so an object that is a host finds itself. The dynamic_cast is
// needed because ItemPresentHost is an interface outside the display object hierarchy.
ItemPresentHost* findItemPresentHost(rt::DisplayObject* obj) {
  for (rt::DisplayObject* o = obj; o; o = o->parent())
    if (auto* host = dynamic_cast<ItemPresentHost*>(o)) return host;
  return nullptr;
}

const std::vector<rt::NeededChild>& ItemDetailView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"itemDetailAria.detailIcon"},
      {"itemDetailAria.titleText", rt::NeededChild::Text},
      {"itemDetailAria.detailText", rt::NeededChild::Text},
      {"cancelButton"},
      {"decideButton"},
      {"logButton"},
  };
  return needs;
}

ItemDetailView::ItemDetailView(const Services& services) : MovieClip("ItemDetailView"), services_(services) {}

const rt::OperationTable& ItemDetailView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &ItemDetailView::finishShowView);
    t.add("finishCloseView", &ItemDetailView::finishCloseView);
    return t;
  }();
  return table;
}

void ItemDetailView::_ini(PopupView* stack) {
  // A host already found means the buttons are wired, so a repeated call changes nothing and adds
  // no second set of listeners.
  if (host) return;
  host = findItemPresentHost(this);
  if (!host || !stack)
    throw rt::ProgrammingError("ItemDetailView::_ini: '" + path() +
                               "' must sit in a scene that hosts item presentation and be given its popup stack");
  popupView = stack;
  MyClickManager& clicks = services_.clicks;
  clicks.addEventListener(&child("decideButton"), [this](rt::PointerEvent&) { host->onUseItemButton(); });
  clicks.addEventListener(&child("cancelButton"), [this](rt::PointerEvent&) { onCancelButton(); });
  popupView->setCancelControl(&child("cancelButton"));
  // Using an item is a move of the game; a key only puts the item away.
  popupView->setGoOnControl(&child("cancelButton"));
  rt::DisplayObject& log = child("logButton");
  if (host->offersLog()) {
    clicks.addEventListener(&log, [this](rt::PointerEvent&) { host->onLogButton(); });
    // The button moves up by twice the shift: with a layoutShift of 20, a y of 500 becomes 460.
    // The move is relative, so it must happen only once.
    log.setY(log.y() - 2 * services_.layoutShift);
  }
  log.setVisible(false);
}

void ItemDetailView::showView(int itemNo) {
  selectedNo = itemNo;
  auto& icon = child<rt::Sprite>("itemDetailAria.detailIcon");
  icon.removeChildren();
  auto& title = child<rt::TextField>("itemDetailAria.titleText");
  auto& detail = child<rt::TextField>("itemDetailAria.detailText");
  // The rules are asked only about an item that is held. Otherwise obj stays null, both texts fall
  // back to "---" and the icon, emptied above, stays empty.
  const nlohmann::json* obj =
      services_.store.getItemList(itemNo) ? services_.rules.getItemDetailObject(itemNo) : nullptr;
  if (services_.store.getItemList(itemNo)) {
    rt::DisplayObject* pic = icon.addChild(services_.rules.getItemImage(itemNo));
    pic->setScale(0.5);
  }
  auto text = [&](const char* key) {
    return obj && obj->contains(key) && (*obj)[key].is_string() ? (*obj)[key].get<std::string>() : std::string("---");
  };
  title.setText(text("Name"));
  detail.setText(text("DetailText"));
  if (services_.ads.ad_feed_470) services_.ads.ad_feed_470->_stop();
  // The log button stays hidden while the view opens; finishShowView reveals it, and only for a
  // host that offers a log.
  child("logButton").setVisible(false);
}

void ItemDetailView::finishShowView() {
  if (host && host->offersLog()) child("logButton").setVisible(true);
}

void ItemDetailView::onCancelButton() {
  child("logButton").setVisible(false);
  popupView->popView();
  services_.sound.playSE("click");
}

void ItemDetailView::finishCloseBeforePopup() {
  if (!host || !host->handsAdBackToItemChoice()) return;
  // The callback captures the host pointer rather than this view, and it replaces whatever finish
  // function the stack held before. A host that takes no ad back leaves the stack's function
  // alone.
  popupView->finishAnimationFunction = [h = host] { h->finishCloseBeforePopupOfItemChoice(); };
}

void ItemDetailView::finishClosePopup() {
  // The finish function is cleared so that a later close on this stack cannot run one left from
  // this round. The host gets the item before its portrait starts, and selectedNo still holds the
  // number from the last showView.
  popupView->removeAllView();
  popupView->finishAnimationFunction = nullptr;
  popupView->setAlpha(1);
  host->startUseItem(selectedNo);
  host->startCharaView();
}

}  // namespace qm
