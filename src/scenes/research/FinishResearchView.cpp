/*
 * Shows the day's items a page at a time with the details of one of them, and passes yes, no and
 * item taps to the enclosing ResearchScene. _ini() must run once the view is inside that scene,
 * since it finds the scene through its parents and wires the buttons to it. Slots carry keys 1 to
 * 5, and itemOf() turns a key into an item number using the current page and day, so the page has
 * to be set before the slots are filled or a tap is looked up.
 */
#include "scenes/research/FinishResearchView.h"

#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/Errors.h"
#include "runtime/display/TextField.h"
#include "scenes/research/ResearchScene.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

namespace {
std::string slot(int k) { return "item" + std::to_string(k); }
}  // namespace

const std::vector<rt::NeededChild>& FinishResearchView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = [] {
    std::vector<rt::NeededChild> n = {
        {"cursor"},
        {"detailAria"},
        {"detailAria.detailIcon"},
        {"detailAria.titleText", rt::NeededChild::Text},
        {"detailAria.detailText", rt::NeededChild::Text},
        {"rightArrow"},
        {"leftArrow"},
        {"yesButton"},
        {"noButton"},
        {"ad"},
        {"adBack"},
    };
    for (const char* p :
         {"item1.iconImage", "item2.iconImage", "item3.iconImage", "item4.iconImage", "item5.iconImage"})
      n.push_back({p});
    return n;
  }();
  return needs;
}

FinishResearchView::FinishResearchView(const Services& services)
    : MovieClip("FinishResearchView"), services_(services) {
  stop();
  // The cursor lies over the selected slot and must let taps through to it.
  child("cursor").setMouseEnabled(false);
  child("leftArrow").setVisible(false);
}

const rt::OperationTable& FinishResearchView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &FinishResearchView::finishShowView);
    return t;
  }();
  return table;
}

// Climbs the parents to the nearest ResearchScene and throws if there is none, because the
// handlers below call the scene through a plain pointer.
void FinishResearchView::_ini() {
  for (rt::DisplayObject* o = parent(); o && !rootScene; o = o->parent()) rootScene = dynamic_cast<ResearchScene*>(o);
  if (!rootScene) throw rt::ProgrammingError("FinishResearchView::_ini: the view is not inside a ResearchScene");
  MyClickManager& clicks = services_.clicks;
  ResearchScene* scene = rootScene;
  clicks.addEventListener(&child("yesButton"), [scene](rt::PointerEvent&) { scene->onYesButtonForFinishResearch(); });
  clicks.addEventListener(&child("noButton"), [scene](rt::PointerEvent&) { scene->onNoButtonForFinishResearch(); });
  clicks.addEventListener(&child("rightArrow"), [this](rt::PointerEvent&) { onRightArrow(); });
  clicks.addEventListener(&child("leftArrow"), [this](rt::PointerEvent&) { onLeftArrow(); });
  for (int k = 1; k <= MAX_ITEM_COUNT; ++k) {
    rt::DisplayObject* s = &child(slot(k));
    // With its children out of the way, a tap on the icon counts as a tap on the slot itself,
    // which is the object that carries the key.
    if (auto* sp = dynamic_cast<rt::Sprite*>(s)) sp->setMouseChildren(false);
    // The tap goes to the scene's onItemButton(), not directly to this view's function of the same
    // name.
    clicks.addEventListener(s, [scene, &clicks](rt::PointerEvent& e) { scene->onItemButton(clicks.getKey(e)); });
    clicks.setKey(s, k);
  }
}

// Item numbers run on through the days. With ten items a day, key 3 on page 2 of day 2 is 3 + 5 +
// 10 = 18.
int FinishResearchView::itemOf(int key) const {
  int day = services_.saved.getDayCount();
  return key + MAX_ITEM_COUNT * (pageCount - 1) + Pro::MAX_ITEM_COUNT * (day - 1);
}

void FinishResearchView::showResearchView() {
  SharedObjectManager& so = services_.saved;
  // Zero means that nothing has been picked yet, so the first held item of the day is looked for.
  // Once one is found, later openings skip the search and keep the page and cursor as they were.
  // If none is held, the value stays 0 and the next opening searches again.
  if (selectItemNo == 0) {
    int day = so.getDayCount();
    for (int n = Pro::MAX_ITEM_COUNT * (day - 1) + 1; n <= Pro::MAX_ITEM_COUNT * day; ++n) {
      if (!so.getItemList(n)) continue;
      int k = n - Pro::MAX_ITEM_COUNT * (day - 1);
      // The first held item may lie on the second page. On day 2, with items 11 to 20, item 17
      // gives k = 7, which becomes slot 2 of page 2.
      if (k > MAX_ITEM_COUNT) {
        pageCount = 2;
        child("rightArrow").setVisible(false);
        child("leftArrow").setVisible(true);
        k -= MAX_ITEM_COUNT;
      }
      setDetail(n);
      const rt::DisplayObject& s = child(slot(k));
      child("cursor").setX(s.x());
      child("cursor").setY(s.y());
      child("detailAria").setVisible(true);
      selectItemNo = n;
      break;
    }
  }
  // Comes after the search because the search may have changed the page that the slots are filled
  // from.
  setItems();
  bool ads = services_.ads.adsApproved();
  if (ads) services_.ads.ad_feed_470->_start(&child("ad"));
  child("adBack").setVisible(ads);
  // Frame 1 is the layout with the ad, frame 2 the one without it.
  gotoAndStop(ads ? 1 : 2);
}

void FinishResearchView::setItems() {
  SharedObjectManager& so = services_.saved;
  for (int k = 1; k <= MAX_ITEM_COUNT; ++k) {
    auto& icon = child<rt::Sprite>(slot(k) + ".iconImage");
    // Emptied before the check, so a slot whose item is not held shows nothing instead of the
    // other page's picture.
    icon.removeChildren();
    int n = itemOf(k);
    if (!so.getItemList(n)) continue;
    rt::DisplayObject* pic = icon.addChild(services_.rules.getItemImage(n));
    pic->setScale(0.25);
  }
}

// An item number of 0, or an item not held, gives an empty icon and the unknown-speaker text in
// both fields.
void FinishResearchView::setDetail(int itemNo) {
  auto& icon = child<rt::Sprite>("detailAria.detailIcon");
  icon.removeChildren();
  auto& title = child<rt::TextField>("detailAria.titleText");
  auto& text = child<rt::TextField>("detailAria.detailText");
  const Pro& pro = services_.rules;
  if (itemNo > 0 && services_.saved.getItemList(itemNo)) {
    icon.addChild(pro.getItemImage(itemNo))->setScale(0.4);
    const nlohmann::json* d = pro.getItemDetailObject(itemNo);
    // Gives an empty string when the item has no detail object, or when the key is missing or not
    // a string, so incomplete data shows as blank text.
    auto field = [d](const char* key) {
      if (!d) return std::string();
      auto it = d->find(key);
      return it != d->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    title.setText(field("Name"));
    text.setText(field("DetailText"));
  } else {
    title.setText(Pro::UNKNOWN_SPEAKER);
    text.setText(Pro::UNKNOWN_SPEAKER);
  }
}

void FinishResearchView::onItemButton(int key) {
  int n = itemOf(key);
  // Key 0 means "select nothing" and needs its own test, because itemOf(0) can be a real item: on
  // page 2 of day 1 it gives 5. Clearing moves the cursor out of view and makes no sound; only a
  // held item clicks.
  if (key == 0 || !services_.saved.getItemList(n)) {
    setDetail(0);
    child("cursor").setX(-1000);
    child("cursor").setY(-1000);
    child("detailAria").setVisible(false);
    return;
  }
  setDetail(n);
  const rt::DisplayObject& s = child(slot(key));
  child("cursor").setX(s.x());
  child("cursor").setY(s.y());
  child("detailAria").setVisible(true);
  services_.sound.playSE("click");
}

void FinishResearchView::onRightArrow() {
  child("rightArrow").setVisible(false);
  child("leftArrow").setVisible(true);
  // The page is set before setItems(), which reads it through itemOf(). The selection is then
  // cleared, since the cursor would otherwise mark a slot that now stands for a different item.
  pageCount = 2;
  setItems();
  onItemButton(0);
}

void FinishResearchView::onLeftArrow() {
  child("leftArrow").setVisible(false);
  child("rightArrow").setVisible(true);
  pageCount = 1;
  setItems();
  onItemButton(0);
}

}  // namespace qm
