/*
 * Runs the notebook's item pages, member profiles and story tab as one clip whose parts are shown
 * or hidden by mode. One of the two initialisers must run first, since they supply the popup stack
 * and register the buttons; open then pushes the holder clip and shows the current day's page. The
 * page number and the slot number together give the item number, which is looked up in the store
 * for possession and newness and in the rules for texts and pictures. Touches stay off from
 * showNoteView until finishShowView.
 */
#include "views/NoteView.h"

#include <algorithm>

#include "ads/Ad.h"
#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "runtime/system/DebugLog.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/NumberedChildren.h"
#include "views/StoryArchive.h"

namespace qm {

namespace {
std::string n(int i) { return std::to_string(i); }
const char* const kItemTabParts[] = {"itemDetailAria", "itemListBack", "cursor",      "leftArrow",
                                     "rightArrow",     "pageText",     "pageTextBack"};
}  // namespace

const std::vector<rt::NeededChild>& NoteView::neededChildren() {
  // Built once behind the static, because numberedChild stores a new string on each call and never
  // releases it.
  static const std::vector<rt::NeededChild> needs = [] {
    std::vector<rt::NeededChild> v;
    for (int s = 1; s <= MAX_ITEM_COUNT; ++s) {
      v.push_back({numberedChild("itemButton", s)});
      v.push_back({numberedChild("itemButton", s, ".noteIconImage"), rt::NeededChild::Clip});
      v.push_back({numberedChild("itemButton", s, ".badge")});
    }
    for (const char* c : kItemTabParts) v.push_back({c});
    for (const char* c :
         {"itemDetailAria.titleText", "itemDetailAria.detailText", "pageText", "memberDetailAria.nameText",
          "memberDetailAria.detailText1", "memberDetailAria.detailText2", "memberDetailAria.serif"})
      v.push_back({c, rt::NeededChild::Text});
    for (const char* c : {"itemDetailAria.itemIcon", "itemDetailAria.dayCount", "itemTabButton", "memberTabButton",
                          "storyTabButton", "memberDetailAria.characterList", "storyAria"})
      v.push_back({c, rt::NeededChild::Clip});
    v.push_back({"memberListAria"});
    v.push_back({"memberDetailAria"});
    for (int m = 1; m <= MAX_CHARA_COUNT; ++m) v.push_back({numberedChild("memberListAria.memberButton", m)});
    v.push_back({"closeButton"});
    return v;
  }();
  return needs;
}

// tabMode already starts as itemMode and setTabMode ignores an unchanged mode, so the opening look
// is set by hand here: the other tabs' panels hidden and the item tab on its selected frame.
NoteView::NoteView(const Services& services) : MovieClip("NoteView"), services_(services) {
  child("cursor").setMouseEnabled(false);
  for (int s = 1; s <= MAX_ITEM_COUNT; ++s) {
    slot(s).setMouseChildren(false);
    slot(s).child("badge").setVisible(false);
  }
  child("memberListAria").setVisible(false);
  child("memberDetailAria").setVisible(false);
  child("storyAria").setVisible(false);
  child<rt::MovieClip>("itemTabButton").gotoAndStop(2);
}

NoteView::~NoteView() = default;

const rt::OperationTable& NoteView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowView", &NoteView::finishShowView);
    t.add("finishCloseView", &NoteView::finishCloseView);
    return t;
  }();
  return table;
}

rt::Sprite& NoteView::slot(int s) { return child<rt::Sprite>("itemButton" + n(s)); }
StoryArchive& NoteView::storyArchive() { return child<StoryArchive>("storyAria"); }

// Takes the stack from the nearest scene above, which must be a Sprite with a PopupView child
// named "popupView". The stack is set before registerButtons, which needs it for the cancel and
// go-on controls. Unlike _iniInResearch, this only clears the selection; the slots are filled when
// the notebook is shown.
void NoteView::_ini(ClickHandler onSlot) {
  rt::DisplayObject* p = parent();
  while (p && !p->isScene()) p = p->parent();
  if (!p) throw rt::ProgrammingError("NoteView::_ini: the notebook " + path() + " is not inside a scene");
  rootScene = p;
  parentPopupView = &static_cast<rt::Sprite*>(p)->child<PopupView>("popupView");
  registerButtons(std::move(onSlot));
  clearSelection();
  setArrows();
}

void NoteView::_iniInResearch(PopupView* popupView, ClickHandler onSlot) {
  parentPopupView = popupView;
  registerButtons(std::move(onSlot));
  setArrows();
  refreshPage();
}

void NoteView::registerButtons(ClickHandler onSlot) {
  // The guard keeps each button to one set of listeners; a second initialisation by either route
  // throws.
  if (registered_) throw rt::ProgrammingError("NoteView: " + path() + " is initialised twice");
  registered_ = true;
  MyClickManager& clicks = services_.clicks;
  // Without a handler from the caller, a tapped slot is selected here, using the key 1 to 10 that
  // the loop below gives each slot.
  if (!onSlot) onSlot = [this, &clicks](rt::PointerEvent& e) { onItemButton(clicks.getKey(e)); };
  for (int s = 1; s <= MAX_ITEM_COUNT; ++s) {
    clicks.addEventListener(&slot(s), onSlot);
    clicks.setKey(&slot(s), s);
    clicks.setDownBrightness(&slot(s), 0);
  }
  clicks.addEventListener(&child("closeButton"), [this](rt::PointerEvent&) { onCloseButton(); });
  clicks.addEventListener(&child("leftArrow"), [this](rt::PointerEvent&) { onLeftArrow(); });
  clicks.addEventListener(&child("rightArrow"), [this](rt::PointerEvent&) { onRightArrow(); });
  // Each tab handler keeps only the mode's pointer, which stays valid because the TabMode texts
  // are string literals. The click sounds even when that tab is already open.
  auto tab = [this](const char* mode) {
    return [this, mode](rt::PointerEvent&) {
      setTabMode(mode);
      services_.sound.playSE("click");
    };
  };
  clicks.addEventListener(&child("itemTabButton"), tab(TabMode::ItemMode));
  clicks.addEventListener(&child("memberTabButton"), tab(TabMode::MemberMode));
  clicks.addEventListener(&child("storyTabButton"), tab(TabMode::StoryMode));
  for (int m = 1; m <= MAX_CHARA_COUNT; ++m) {
    rt::DisplayObject* b = &child("memberListAria.memberButton" + n(m));
    clicks.addEventListener(b, [this, &clicks](rt::PointerEvent& e) { onMemberButton(clicks.getKey(e)); });
    clicks.setKey(b, m);
  }
  if (parentPopupView) {
    parentPopupView->setCancelControl(&child("closeButton"));
    parentPopupView->setGoOnControl(&child("closeButton"));
  }
  storyArchive()._ini();
  stopInFeedAd();
}

void NoteView::stopInFeedAd() {
  if (Ad* feed = services_.ads.ad_feed_420) feed->_stop();
}

void NoteView::open() {
  auto* holder = dynamic_cast<rt::MovieClip*>(parent());
  if (!parentPopupView || !holder)
    throw rt::ProgrammingError("NoteView::open: " + path() +
                               " has no popup stack or holder clip (initialise it first)");
  // The stack receives the holder clip, this view's parent, and not the view itself.
  parentPopupView->pushNewView(holder);
  showNoteView();
}

void NoteView::showNoteView() {
  setTabMode(TabMode::ItemMode);
  // The day picks the page within 1 to 5: day 0 opens page 1, day 3 opens page 3 and day 7 opens
  // page 5.
  currentPageCount = std::clamp(services_.store.getDayCount(), 1, MAX_PAGE_COUNT);
  updatePageText();
  refreshPage();
  setTouchable(false);
  setArrows();
}

void NoteView::finishShowView() { setTouchable(true); }

void NoteView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void NoteView::updatePageText() {
  child<rt::TextField>("pageText").setText(n(currentPageCount) + "/" + n(MAX_PAGE_COUNT));
}

// Only the look changes at either end. A greyed arrow can still be tapped, and the arrow handlers
// themselves refuse the move.
void NoteView::setArrows() {
  MyClickManager& clicks = services_.clicks;
  clicks.setDefaultBrightness(&child("leftArrow"), currentPageCount <= 1 ? GREY : 0);
  clicks.setDefaultBrightness(&child("rightArrow"), currentPageCount >= MAX_PAGE_COUNT ? GREY : 0);
}

void NoteView::refreshPage() {
  SharedObjectManager& so = services_.store;
  for (int s = 1; s <= MAX_ITEM_COUNT; ++s) {
    auto& b = slot(s);
    b.child("badge").setVisible(false);
    auto& icon = b.child<rt::Sprite>("noteIconImage");
    // The old picture goes before the possession test, so a slot whose item is not held ends up
    // empty instead of keeping the previous page's picture.
    icon.removeChildren();
    // Ten items to a page: slot 3 on page 2 is 3 + 10 * 1 = item 13, and slot 10 on page 5 is item
    // 50. onItemButton must use the same sum.
    int item = s + MAX_ITEM_COUNT * (currentPageCount - 1);
    if (!so.getItemList(item)) continue;
    auto pic = services_.rules.getItemImage(item);
    pic->setScale(0.25);
    icon.addChild(std::move(pic));
    if (so.getNewItem(item)) b.child("badge").setVisible(true);
  }
  clearSelection();
  child<rt::MovieClip>("itemDetailAria.dayCount").gotoAndStop(currentPageCount);
}

void NoteView::clearSelection() {
  // The cursor is moved far off instead of hidden, because setTabMode switches the visibility of
  // all item parts and would bring a hidden cursor back.
  child("cursor").setPosition(-1000, -1000);
  itemNo = 0;
  child<rt::TextField>("itemDetailAria.titleText").setText("---");
  child<rt::TextField>("itemDetailAria.detailText").setText("---");
  child<rt::Sprite>("itemDetailAria.itemIcon").removeChildren();
}

void NoteView::onItemButton(int s) {
  // Slot 0 asks for an empty selection. Other numbers outside 1 to 10, and slots whose item is not
  // held, leave the current selection untouched.
  if (s == 0) {
    clearSelection();
    return;
  }
  if (s < 1 || s > MAX_ITEM_COUNT) return;
  SharedObjectManager& so = services_.store;
  int item = s + MAX_ITEM_COUNT * (currentPageCount - 1);
  if (!so.getItemList(item)) return;
  itemNo = item;
  auto& b = slot(s);
  child("cursor").setPosition(b.x(), b.y());
  b.child("badge").setVisible(false);
  // The mark is cleared in the store as well as on screen; otherwise the next refreshPage would
  // show the badge again.
  so.setNewItem(item, false);
  const nlohmann::json* detail = services_.rules.getItemDetailObject(item);
  // An item without an entry is still selected with its picture, but shows "---" and leaves a line
  // in the log. The log path drops the first five characters of the image name, so that name must
  // be at least five long.
  if (!detail)
    rt::DebugLog::write("notebook: item " + n(item) + " has no entry in the story's \"Items\" (/Items/" +
                        services_.rules.itemImageName(item).substr(5) + ")");
  // An entry that lacks the key gives an empty text, not "---". A value that is present must be a
  // string, or the JSON library throws.
  child<rt::TextField>("itemDetailAria.titleText").setText(detail ? detail->value("Name", "") : "---");
  child<rt::TextField>("itemDetailAria.detailText").setText(detail ? detail->value("DetailText", "") : "---");
  auto& icon = child<rt::Sprite>("itemDetailAria.itemIcon");
  icon.removeChildren();
  auto pic = services_.rules.getItemImage(item);
  pic->setScale(0.5);
  icon.addChild(std::move(pic));
  services_.sound.playSE("click");
}

void NoteView::onLeftArrow() {
  // On the first page this returns before the sound, so a refused move is silent. After a move,
  // refreshPage also drops the selection, since the cursor belonged to the old page.
  if (currentPageCount - 1 < 1) return;
  --currentPageCount;
  services_.sound.playSE("click");
  setArrows();
  updatePageText();
  refreshPage();
}

void NoteView::onRightArrow() {
  if (currentPageCount + 1 > MAX_PAGE_COUNT) return;
  ++currentPageCount;
  services_.sound.playSE("click");
  setArrows();
  updatePageText();
  refreshPage();
}

void NoteView::setTabMode(const std::string& mode) {
  // The early return also spares the story archive a rebuild when its tab is tapped again.
  if (mode == tabMode) return;
  tabMode = mode;
  bool items = mode == TabMode::ItemMode;
  if (!items) stopInFeedAd();
  for (const char* c : kItemTabParts) child(c).setVisible(items);
  for (int s = 1; s <= MAX_ITEM_COUNT; ++s) slot(s).setVisible(items);
  child("memberListAria").setVisible(mode == TabMode::MemberMode);
  child("memberDetailAria").setVisible(mode == TabMode::MemberDetailMode);
  bool story = mode == TabMode::StoryMode;
  storyArchive().setVisible(story);
  if (story) storyArchive().setStoryArchive();
  child<rt::MovieClip>("itemTabButton").gotoAndStop(items ? 2 : 1);
  // The member tab stays on its selected frame for both the list and a profile, since a profile is
  // reached from the list.
  child<rt::MovieClip>("memberTabButton").gotoAndStop(items || story ? 1 : 2);
  child<rt::MovieClip>("storyTabButton").gotoAndStop(story ? 2 : 1);
}

void NoteView::onMemberButton(int m) {
  // The number indexes the name and profile tables directly, without subtracting one, so they must
  // reach index 6.
  if (m < 1 || m > MAX_CHARA_COUNT) return;
  setTabMode(TabMode::MemberDetailMode);
  const Pro& pro = services_.rules;
  const std::string& name = Pro::NAME_STRINGS[size_t(m)];
  auto& nameText = child<rt::TextField>("memberDetailAria.nameText");
  nameText.setText(name);
  rt::TextFormat f;
  auto colour = Pro::NAME_COLOR.find(name);
  // A name without a colour of its own is written in white.
  f.color = colour != Pro::NAME_COLOR.end() ? colour->second : 0xFFFFFF;
  nameText.setTextFormat(f);
  child<rt::TextField>("memberDetailAria.detailText1").setText(pro.charaDetailText1[size_t(m)]);
  child<rt::TextField>("memberDetailAria.detailText2").setText(pro.charaDetailText2[size_t(m)]);
  child<rt::TextField>("memberDetailAria.serif").setText(pro.charaDetailSerif1[size_t(m)]);
  child<rt::MovieClip>("memberDetailAria.characterList").gotoAndStop(m);
  services_.sound.playSE("click");
}

void NoteView::onCloseButton() {
  // From a profile the close button steps back to the member list; the notebook itself closes only
  // from the other modes.
  if (tabMode == TabMode::MemberDetailMode) {
    setTabMode(TabMode::MemberMode);
    services_.sound.playSE("click");
    return;
  }
  if (parentPopupView) parentPopupView->popView(true);
  startCloseView();
  services_.sound.playSE("page");
}

void NoteView::play_loop() { storyArchive().play_loop(); }

bool NoteView::anyNewItem(SharedObjectManager& so) {
  // Covers items 1 to 50, all five pages of ten. A new mark on an item that is not held does not
  // count.
  for (int i = 1; i <= MAX_PAGE_COUNT * MAX_ITEM_COUNT; ++i)
    if (so.getItemList(i) && so.getNewItem(i)) return true;
  return false;
}

}  // namespace qm
