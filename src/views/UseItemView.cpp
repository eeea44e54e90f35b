/*
 * Fills a grid of item slots for one day and passes taps on them to the host scene. _ini has to
 * find that host and wire the slots first; showUseItemView then picks the day, draws the held
 * items' pictures and blocks touch. finishShowUseItemView, registered by name in the operation
 * table like finishCloseUseItemView, lets touch through again and starts the in-feed ad.
 */
#include "views/UseItemView.h"

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/Errors.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/ItemDetailView.h"
#include "views/ItemPresentHost.h"

namespace qm {

const std::vector<rt::NeededChild>& UseItemView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"item1.iconImage"},
      {"item2.iconImage"},
      {"item3.iconImage"},
      {"item4.iconImage"},
      {"item5.iconImage"},
      {"item6.iconImage"},
      {"item7.iconImage"},
      {"item8.iconImage"},
      {"item9.iconImage"},
      {"item10.iconImage"},
      {"cursor"},
      {"logButton"},
      {"ad"},
      {"adBack"},
  };
  return needs;
}

UseItemView::UseItemView(const Services& services) : MovieClip("UseItemView"), services_(services) {}

const rt::OperationTable& UseItemView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowUseItemView", &UseItemView::finishShowUseItemView);
    t.add("finishCloseUseItemView", &UseItemView::finishCloseUseItemView);
    return t;
  }();
  return table;
}

void UseItemView::_ini() {
  // A repeated call stops here, so the listeners are not added twice.
  if (host) return;
  host = findItemPresentHost(this);
  if (!host)
    throw rt::ProgrammingError("UseItemView::_ini: '" + path() + "' must sit in a scene that hosts item presentation");
  MyClickManager& clicks = services_.clicks;
  if (host->offersLog())
    clicks.addEventListener(&child("logButton"), [this](rt::PointerEvent&) { host->onLogButton(); });
  // Hidden whatever the host; finishShowUseItemView brings it back only where the host offers a
  // log.
  child("logButton").setVisible(false);
  for (int i = 1; i <= Pro::MAX_ITEM_COUNT; ++i) {
    auto& slot = child<rt::Sprite>("item" + std::to_string(i));
    // With its children off, a tap on the icon targets the slot itself, which carries the key.
    slot.setMouseChildren(false);
    clicks.addEventListener(&slot, [this](rt::PointerEvent& e) { host->onItemButton(services_.clicks.getKey(e)); });
    clicks.setKey(&slot, i);
  }
}

void UseItemView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void UseItemView::showUseItemView(bool replay) {
  // Must precede the loop, because itemOfSlot reads dayCount: on day 2, slot 3 holds item 3 + 10 *
  // 1 = 13.
  dayCount = replay ? ENDING_DAY : services_.store.getDayCount();
  for (int k = 1; k <= Pro::MAX_ITEM_COUNT; ++k) {
    auto& icon = child<rt::Sprite>("item" + std::to_string(k) + ".iconImage");
    // Clears the picture of an earlier showing, so a slot whose item is not held stays empty.
    icon.removeChildren();
    int n = itemOfSlot(k);
    if (services_.store.getItemList(n)) icon.addChild(services_.rules.getItemImage(n))->setScale(0.25);
  }
  setTouchable(false);
  child("adBack").setVisible(services_.ads.adsApproved());
  child("cursor").setPosition(-1000, -1000);
  isAdWait = true;
  child("logButton").setVisible(false);
}

void UseItemView::startFeedAd() {
  // Read once so that the ad and its backing agree.
  bool on = services_.ads.adsApproved();
  if (on) services_.ads.ad_feed_470->_start(&child("ad"));
  child("adBack").setVisible(on);
}

void UseItemView::finishShowUseItemView() {
  setTouchable(true);
  if (host && host->offersLog()) child("logButton").setVisible(true);
  startFeedAd();
}

void UseItemView::finishCloseUseItemView() { isAdWait = false; }

void UseItemView::finishCloseBeforePopup() {
  startFeedAd();
  // For such a host the popup stack is left with no finish callback to run.
  if (host && host->handsAdBackToItemChoice()) host->popupView().finishAnimationFunction = nullptr;
}

}  // namespace qm
