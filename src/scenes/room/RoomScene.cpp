/*
 * Plays one room: its picture, the characters in it, the spots that can be tapped and the talks
 * they start. _start builds the picture before anything that looks inside it, then works out the
 * lock, the characters and the talk list that the spots depend on. setUpTalk loads a talk, advance
 * steps it, applyEntry acts on the entry reached, and endOfTalk picks what follows. A character's
 * talk is wrapped in zoomIn and zoomOut, completed by finishShowSpeak and finishCloseSpeak from
 * operationTable, while play_loop scales the room in between.
 */
#include "scenes/room/RoomScene.h"

#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "rules/SessionState.h"
#include "runtime/display/Errors.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"
#include "scenecontrol/SceneController.h"
#include "scenes/shared/Header.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "views/GetItemView.h"
#include "views/GetKeyView.h"
#include "views/NoteView.h"
#include "views/ProcessView.h"
#include "views/SettingView.h"

namespace qm {

using json = nlohmann::json;

namespace {
// The order in which characters fill the picture: the first goes to "chara", the next two to the
// side slots.
const char* const kSlots[3] = {"chara", "chara2", "chara3"};
// A flag counts as set unless it is absent, null or false. Other values switch it on, so even
// "ShowUseItem": 0 reads as true.
bool flag(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && !it->is_null() && !(it->is_boolean() && !it->get<bool>());
}
// Only a whole JSON number is accepted; 2.0 or "2" gives the fallback.
int intField(const json& e, const char* key, int otherwise) {
  auto it = e.find(key);
  return it != e.end() && it->is_number_integer() ? it->get<int>() : otherwise;
}
// Numbers are turned into text, so "Item": 46 and "Item": "46" read the same. Any other kind gives
// an empty string.
std::string textField(const json& e, const char* key) {
  auto it = e.find(key);
  if (it == e.end()) return "";
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<int>());
  return "";
}
// Makes the object itself the target of a tap instead of one of its inner parts; objects that are
// not sprites are left as they are.
void untouchableChildren(rt::DisplayObject& o) {
  if (auto* s = dynamic_cast<rt::Sprite*>(&o)) s->setMouseChildren(false);
}
}  // namespace

const std::vector<rt::NeededChild>& RoomScene::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"back"},
      {"backEffect"},
      {"headerMC", rt::NeededChild::Clip},
      {"headerMC.myAppButton"},
      {"headerMC.settingButton"},
      {"headerMC.speakLogButton"},
      {"roomNameAnime"},
      {"roomNameAnime.roomName.roomNameText", rt::NeededChild::Text},
      {"noteButton", rt::NeededChild::Clip},
      {"backResearchButton"},
      {"speakFrame", rt::NeededChild::Clip},
      {"charaSpeakPop", rt::NeededChild::Clip},
      {"charaSpeakPop.charaSpeakView", rt::NeededChild::Clip},
      {"choiceView", rt::NeededChild::Clip},
      {"getItemView", rt::NeededChild::Clip},
      {"getKeyPop", rt::NeededChild::Clip},
      {"getKeyPop.getKeyView", rt::NeededChild::Clip},
      {"processPop", rt::NeededChild::Clip},
      {"processPop.processView", rt::NeededChild::Clip},
      {"keyItemIconAnime", rt::NeededChild::Clip},
      {"keyItemIconAnime.itemIcon.keyItemIconImage"},
      {"flashAnime", rt::NeededChild::Clip},
      {"fadeAnime", rt::NeededChild::Clip},
      {"blackBackground"},
      {"noTouchView"},
      {"settingPop", rt::NeededChild::Clip},
      {"logPop", rt::NeededChild::Clip},
      {"logPop.logView", rt::NeededChild::Clip},
      {"notePop", rt::NeededChild::Clip},
      {"notePop.noteView", rt::NeededChild::Clip},
      {"popupView", rt::NeededChild::Clip},
  };
  return needs;
}

// Finds the sub-views and puts them at rest, without wiring any taps. The room picture does not
// exist yet at this point, so nothing here may call backImage.
RoomScene::RoomScene(const Services& services, const RoomRequest& request)
    : HouseScene(services, kTypeName, "RoomScene", "room"), place_(request) {
  // Writing the place into the session lets the map open on this room's floor when the player goes
  // back.
  services_.session.floor = place_.floor;
  services_.session.room = place_.room;
  speakFrame_ = &child<SpeakFrame>("speakFrame");
  talk_ = std::make_unique<Talk>(*speakFrame_, *this, *this);
  popupView_ = &child<PopupView>("popupView");
  getItemView_ = &child<GetItemView>("getItemView");
  back_ = &child<rt::Sprite>("back");
  choiceView_ = &child<ChoiceView>("choiceView");
  charaView_ = &child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  child<GetKeyView>("getKeyPop.getKeyView")._ini();
  child<NoteView>("notePop.noteView")._ini();
  child<Header>("headerMC").setHeaderInfo();
  for (const char* c : {"getKeyPop", "notePop", "settingPop", "charaSpeakPop", "keyItemIconAnime", "choiceView",
                        "logPop", "fadeAnime", "processPop", "flashAnime"}) {
    auto& clip = child<rt::MovieClip>(c);
    clip.setVisible(false);
    clip.stop();
  }
  child("blackBackground").setVisible(false);
  child("noTouchView").setVisible(false);
  // The effect layer and the room's name lie over the picture and must not catch taps meant for
  // the spots beneath.
  child("backEffect").setMouseEnabled(false);
  child("roomNameAnime").setMouseEnabled(false);
  untouchableChildren(child("roomNameAnime"));
  setNoteBadge();
  // The edges move by the whole shift and the elements nearer the middle by half. A shift of 45
  // puts the header up 45, the note button up 22.5, the speak frame down 45 and the choices down
  // 22.5.
  int h = services_.layoutShift;
  child("headerMC").setY(child("headerMC").y() - h);
  for (const char* c : {"noteButton", "roomNameAnime"}) child(c).setY(child(c).y() - h / 2.0);
  for (const char* c : {"backResearchButton", "speakFrame", "processPop", "getKeyPop"}) child(c).setY(child(c).y() + h);
  child("choiceView").setY(child("choiceView").y() + h / 2.0);
}

// The operations a story entry may call by name. The table has no parent, so a script cannot reach
// the clip's own operations through it. The strings belong to the story data and have to stay as
// they are when a method is renamed; "changeJidanshoImage" already differs from its method.
const rt::OperationTable& RoomScene::scriptHooks() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t;
    t.add("startAudioImage", &RoomScene::startAudioImage);
    t.add("closeAudioImage", &RoomScene::closeAudioImage);
    t.add("setPCImage", &RoomScene::setPCImage);
    t.add("changeJidanshoImage", &RoomScene::changeSettlementImage);
    t.add("setRecorderImage", &RoomScene::setRecorderImage);
    t.add("setClockImage", &RoomScene::setClockImage);
    t.add("setPaperImage", &RoomScene::setPaperImage);
    t.add("setAppImage", &RoomScene::setAppImage);
    t.add("closeGetItemView", &RoomScene::closeGetItemView);
    t.add("invisibleGetItemView", &RoomScene::invisibleGetItemView);
    t.add("setNextItemImage", &RoomScene::setNextItemImage);
    t.add("gotoOutDoor", &RoomScene::gotoOutDoor);
    t.add("startAnimationForFadeBlack", &RoomScene::startAnimationForFadeBlack);
    t.add("setBlackBackground", &RoomScene::setBlackBackground);
    t.add("removeBlackBackground", &RoomScene::removeBlackBackground);
    return t;
  }();
  return table;
}

const rt::OperationTable& RoomScene::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowSpeak", &RoomScene::finishShowSpeak);
    t.add("finishCloseSpeak", &RoomScene::finishCloseSpeak);
    t.add("finishShowCharaSpeakView", &RoomScene::finishShowCharaSpeakView);
    t.add("finishCloseChoiceView", &RoomScene::finishCloseChoiceView);
    t.add("onCloseButtonForPopup", &RoomScene::onCloseButtonForPopup);
    t.add("finishClosePopForGetKey", &RoomScene::finishClosePopForGetKey);
    t.add("finishClosePopForNote", &RoomScene::finishClosePopForNote);
    t.add("finishCloseNoteView", &RoomScene::finishCloseNoteView);
    t.add("middleAnimationForFadeBlack", &RoomScene::middleAnimationForFadeBlack);
    t.add("finishAnimationForFadeBlack", &RoomScene::finishAnimationForFadeBlack);
    // The script hooks are added here too, so they can be found from either table. The names come
    // from the same table that find searches, so the result can be dereferenced.
    for (const std::string& name : scriptHooks().names()) t.add(name, *scriptHooks().find(name));
    return t;
  }();
  return table;
}

// Works only after setRoomImage, which creates the child and gives it this name. setCharacters,
// setSpots and charaSlots all depend on it.
rt::Sprite& RoomScene::backImage() { return back_->child<rt::Sprite>("backImage"); }

// Names a talk's place in the story: day 1, floor 2, room 3 gives "/Research/1/Room/2/3", to which
// callers add the list and index.
std::string RoomScene::roomPath() const {
  return "/Research/" + std::to_string(services_.saved.getDayCount()) + "/Room/" + std::to_string(place_.floor) + "/" +
         std::to_string(place_.room);
}

// Walks down day, floor and room, using each number directly as an array index. A wrong kind or a
// short array makes one step null, and the later steps pass the null on. The result is then a
// static empty object, so the reference stays valid and the room simply has no talks.
const json& RoomScene::roomStory() const {
  const auto& story = services_.rules.firstStoryObject;
  int day = services_.saved.getDayCount(), floor = place_.floor, room = place_.room;
  std::string where = "\"Research\"[" + std::to_string(day) + "][\"Room\"][" + std::to_string(floor) + "][" +
                      std::to_string(room) + "]";
  auto at = [&](const json* j, size_t i) -> const json* {
    return j && j->is_array() && j->size() > i ? &(*j)[i] : nullptr;
  };
  const json* r = story && story->contains("Research") ? &(*story)["Research"] : nullptr;
  r = at(r, size_t(day));
  r = r && r->is_object() && r->contains("Room") ? &(*r)["Room"] : nullptr;
  r = at(at(r, size_t(floor)), size_t(room));
  if (!r || !r->is_object()) {
    static const json none = json::object();
    rt::DebugLog::write("room: the story has no room object at " + where + "; the room has no talks");
    return none;
  }
  return *r;
}

// The order matters. setRoomImage comes first because characters and spots live in the picture;
// setCharacters sets isChara, which selects the talk list; setSpots comes last because it needs
// both that list and isLocked.
void RoomScene::_start() {
  MyClickManager& clicks = services_.clicks;
  int floor = place_.floor, room = place_.room;
  // 1. Sub-views.
  child<SettingView>("settingPop")._ini(popupView_);
  child<ChoiceView>("choiceView")._ini(this);
  popupView_->_init(this, clicks);
  popupView_->setCancelControl(&child("getKeyPop.getKeyView.closeButton"));
  popupView_->setCancelControl(&child("processPop.processView.closeButton"));
  popupView_->setGoOnControl(&child("getKeyPop.getKeyView.closeButton"));
  popupView_->setGoOnControl(&child("processPop.processView.closeButton"));
  child<LogView>("logPop.logView")._ini(popupView_);
  child<ProcessView>("processPop.processView")._ini(popupView_);
  services_.ads.footerAd->_start();
  // 2. The picture and the closed doors.
  setRoomImage();
  // 3. Controls.
  subscribePlayLoop();
  wireHeaderButtons(/*settingsClick=*/false);
  clicks.addEventListener(&child("backResearchButton"), [this](rt::PointerEvent&) { onBackResearchButton(); });
  clicks.addEventListener(&speakFrame().tapTarget(), [this](rt::PointerEvent&) { onSpeakFrame(); });
  clicks.setDownBrightness(&speakFrame().tapTarget(), 0);
  clicks.addEventListener(&child("noteButton"), [this](rt::PointerEvent&) { onNoteButton(); });
  // 4. Locked?
  std::vector<bool> locks = services_.rules.getLockedRooms(floor);
  // The list is indexed by room number, and a room beyond its end counts as open.
  isLocked = room < int(locks.size()) && locks[size_t(room)];
  // 5, 6. Characters, and the music of a room that can hold them.
  setCharacters();
  rt::Sprite& pic = backImage();
  // The listener goes on the first slot even if nobody is there today, since setCharacters hides
  // an empty slot. The music depends on the slot existing, not on its being filled.
  if (auto* slot = dynamic_cast<rt::Sprite*>(pic.getChildByName("chara")); slot && slot->getChildByName("charaImage")) {
    clicks.addEventListener(slot, [this](rt::PointerEvent&) { onChara(); });
    clicks.setDownBrightness(slot, 0);
    slot->setMouseChildren(false);
    services_.sound.playBGM("room");
  }
  // 7. The talks.
  roomObjects = roomStory();
  const char* list = isChara ? "Chara" : "NoChara";
  // In this list element 0 is the talk with the character and elements 1 to 4 belong to the spots.
  // A missing list becomes an empty array, which leaves the spots hidden.
  roomItemObjects = roomObjects.contains(list) ? roomObjects[list] : json::array();
  // 8. A locked room plays its door talk; its first line is the speak frame's alone.
  if (isLocked) {
    // From here the list holds the lines of one talk instead of a talk per spot. setSpots does not
    // read it that way because it tests isLocked first.
    roomItemObjects = roomObjects.contains("Start") ? roomObjects["Start"] : json::array();
    speakFrame().setVisible(true);
    talk().start(roomItemObjects, true, roomPath() + "/Start");
    lastShown_ = TextIdentifier::Id::Unknown;
    if (Talk::Step step = talk().next()) lastShown_ = step.code;
    auto& block = child("noTouchView");
    block.setVisible(true);
    addChild(&block);
    addChild(speakFrame_);
    // With the back button gone, the way out is through the talk: endOfTalk finds the room locked
    // and returns to the map.
    child("backResearchButton").setVisible(false);
  } else {
    speakFrame().setVisible(false);
  }
  // 9, 10.
  setSpots();
  setRoomName();
}

// Builds the picture by name: floor 2, room 1 asks the library for "RoomBack2_1". The old picture
// is removed first, and with it the characters and spots inside it.
void RoomScene::setRoomImage() {
  int floor = place_.floor, room = place_.room;
  back_->removeChildren();
  std::string name = "RoomBack" + std::to_string(floor) + "_" + std::to_string(room);
  auto* pic = static_cast<rt::Sprite*>(back_->addChild(rt::Library::current().instantiate(name)));
  pic->setName("backImage");
  // The side slots start hidden and emptied of the artwork's own figures; setCharacters shows one
  // again when it has someone to put there.
  for (const char* s : {"chara2", "chara3"})
    if (auto* slot = dynamic_cast<rt::Sprite*>(pic->getChildByName(s))) {
      slot->setVisible(false);
      if (auto* img = dynamic_cast<rt::Sprite*>(slot->getChildByName("charaImage"))) img->removeChildren();
    }
  // The lock is asked for here as well, because _start sets isLocked only after this call.
  std::vector<bool> locks = services_.rules.getLockedRooms(floor);
  bool locked = room < int(locks.size()) && locks[size_t(room)];
  std::string door;
  if (locked && floor == 1 && room == 3) door = "CloseToiletImage";
  if (locked && floor == 1 && room == 1) door = "CloseBassImage";
  // This door is drawn closed only while the room status is below 19; from 19 on the normal
  // background stays, even if the room is locked.
  if (locked && floor == 2 && room == 1 && services_.saved.getRoomStatus() < 19) door = "CloseDoorImage";
  if (!door.empty()) {
    auto& holder = pic->child<rt::Sprite>("backgroundImage");
    holder.removeChildren();
    rt::DisplayObject* d = holder.addChild(rt::Library::current().instantiate(door));
    // The bounds are in the door's own coordinates. A door of 300 by 200 is placed at -150, -100,
    // which centres it on the holder's origin when its own origin is the top left corner.
    rt::Rect b = d->getBounds(d);
    d->setX(-b.width / 2);
    d->setY(-b.height / 2);
  }
  std::vector<int> items = services_.rules.getRoomItem(floor);
  // The number says which item picture to show: 2 shows itemImage2 and hides the other two, and 0,
  // also used for a room beyond the list, hides all three.
  int arrangement = room < int(items.size()) ? items[size_t(room)] : 0;
  for (int n = 1; n <= 3; ++n)
    if (rt::DisplayObject* a = pic->getChildByName("itemImage" + std::to_string(n))) {
      a->setVisible(n == arrangement);
      // The pictures are for show; taps have to reach the separate "item" spots.
      a->setMouseEnabled(false);
      untouchableChildren(*a);
    }
}

// Fills the slots from the room's bit mask and sets isChara. A picture without a "chara" slot, or
// a mask of 0, leaves isChara false, and _start then uses the "NoChara" talks.
void RoomScene::setCharacters() {
  rt::Sprite& pic = backImage();
  auto* main = dynamic_cast<rt::Sprite*>(pic.getChildByName("chara"));
  isChara = false;
  if (!main) return;
  main->setVisible(true);
  auto& mainImage = main->child<rt::Sprite>("charaImage");
  mainImage.removeChildren();
  const Pro& pro = services_.rules;
  std::vector<int> inRoom = pro.getInRoom(place_.floor);
  int b = place_.room < int(inRoom.size()) ? inRoom[size_t(place_.room)] : 0;
  if (b == 0) {
    main->setVisible(false);
    return;
  }
  int placed = 0;
  for (int i = 1; i <= 5; ++i) {
    // Bits 1 to 5 stand for the characters. A mask of 20 has bits 2 and 4, so character 2 goes to
    // "chara" and character 4 to "chara2".
    if (!(b & (1 << i))) continue;
    auto figure = rt::Library::current().instantiate("Chara_" + Pro::NAME_KEY[size_t(i)]);
    figure->setName("charaMC");
    // Mouth clips may have fewer than three frames, so the frame asked for is capped at the last
    // one.
    if (auto* s = dynamic_cast<rt::Sprite*>(figure.get()))
      if (auto* mouth = dynamic_cast<rt::MovieClip*>(s->getChildByName("mouth")))
        mouth->gotoAndStop(std::min(3, mouth->totalFrames()));
    // Ends up as the last character placed. finishShowSpeak falls back on it when the first line
    // names no known speaker.
    speakCharaNo = i;
    rt::Sprite* target = &mainImage;
    // If the picture has no side slot of that name, the target stays the main image, so the figure
    // is still shown.
    if (placed > 0 && placed < 3)
      if (auto* slot = dynamic_cast<rt::Sprite*>(pic.getChildByName(kSlots[placed]))) {
        target = &slot->child<rt::Sprite>("charaImage");
        slot->setVisible(true);
      }
    target->addChild(std::move(figure));
    ++placed;
    isChara = true;
  }
}

// Decides for each spot whether it can be tapped. It needs an open room, an item arrangement above
// 0 and a talk with at least one line at the spot's own index. With a list of three elements,
// spots 1 and 2 can be live while 3 and 4 stay hidden.
void RoomScene::setSpots() {
  MyClickManager& clicks = services_.clicks;
  const Pro& pro = services_.rules;
  std::vector<int> items = pro.getRoomItem(place_.floor);
  int n = place_.room < int(items.size()) ? items[size_t(place_.room)] : 0;
  rt::Sprite& pic = backImage();
  for (int i = 1; i <= 4; ++i) {
    rt::DisplayObject* spot = pic.getChildByName("item" + std::to_string(i));
    if (!spot) continue;
    bool live = !isLocked && n > 0 && roomItemObjects.is_array() && int(roomItemObjects.size()) > i &&
                roomItemObjects[size_t(i)].is_array() && !roomItemObjects[size_t(i)].empty();
    spot->setVisible(live);
    if (!live) continue;
    // All spots share one handler, and the key set below tells onSpot which talk to play.
    clicks.addEventListener(spot, [this, &clicks](rt::PointerEvent& e) { onSpot(clicks.getKey(e)); });
    clicks.setKey(spot, i);
    clicks.setDownBrightness(spot, 0);
    untouchableChildren(*spot);
  }
}

void RoomScene::setRoomName() {
  std::string name = textField(roomObjects, "Name");
  auto& field = child<rt::TextField>("roomNameAnime.roomName.roomNameText");
  field.setText(name);
  // The name is coloured when it contains one of the NAME_COLOR keys. The loop does not stop at a
  // match, so with several the last one met is used; with none the field keeps its own colour.
  const uint32_t* colour = nullptr;
  for (const auto& [key, value] : Pro::NAME_COLOR)
    if (name.find(key) != std::string::npos) colour = &value;
  if (colour) {
    // Starting from the field's default format changes the colour alone and keeps the font and
    // size.
    rt::TextFormat f = field.defaultTextFormat();
    f.color = *colour;
    field.setTextFormat(f);
  }
}

void RoomScene::setNoteBadge() {
  SharedObjectManager& so = services_.saved;
  bool any = false;
  // Runs over the items of all days and stops at the first new one. It is called again after a
  // notebook visit and after an item is gained, since both can change the answer.
  for (int n = 1; n <= Pro::MAX_ITEM_COUNT * Pro::MAX_DAYS && !any; ++n) any = so.getNewItem(n);
  child<rt::MovieClip>("noteButton").gotoAndStop(any ? 2 : 1);
}

// ---- talks ----

void RoomScene::setUpTalk(const json& talk, int index) {
  // Loads the talk but shows no line. The caller still has to step it: onSpot calls advance at
  // once, while for a character finishShowSpeak does it after the zoom.
  speakFrame().setVisible(true);
  talk_->start(talk, true, roomPath() + (isChara ? "/Chara/" : "/NoChara/") + std::to_string(index));
  lastShown_ = TextIdentifier::Id::Unknown;
  auto& block = child("noTouchView");
  block.setVisible(true);
  // The block goes on top and the speak frame above it, so during a talk only the frame answers to
  // taps among what lies below.
  addChild(&block);
  addChild(speakFrame_);
  child("backResearchButton").setVisible(false);
}

void RoomScene::onSpot(int spot) {
  if (!roomItemObjects.is_array() || int(roomItemObjects.size()) <= spot) return;
  setUpTalk(roomItemObjects[size_t(spot)], spot);
  advance();
  services_.sound.playSE("click");
}

// Does not step the talk itself; zoomIn plays first. With no talk at element 0 an empty one is
// loaded, and the first advance in finishShowSpeak then goes straight to endOfTalk, which zooms
// out again.
void RoomScene::onChara() {
  services_.sound.playSE("click");
  setUpTalk(roomItemObjects.is_array() && !roomItemObjects.empty() ? roomItemObjects[0] : json::array(), 0);
  zoomIn();
  isSpeakChara = true;
}

// The first tap completes a line that is still being typed, and the next one moves on.
void RoomScene::onSpeakFrame() {
  if (talk().finishTyping()) return;
  advance();
  services_.sound.playSE("click");
}

// The one way a talk moves on, for taps and hooks alike. lastShown_ is noted at each step because
// endOfTalk needs the kind of the last entry after the talk has run out.
void RoomScene::advance() {
  if (Talk::Step step = talk().next()) {
    lastShown_ = step.code;
    applyEntry();
  } else {
    endOfTalk();
  }
}

void RoomScene::applyEntry() {
  Talk& t = talk();
  if (t.entries().empty()) return;
  // A copy, so the entry's fields stay readable below even if a call changes the talk's own list.
  const json e = t.entries().front();
  if (std::optional<int> found = t.takeFoundItem()) getItemView().showGetItemView(*found);
  // An entry with "NoShowUseItem" leaves the needed item untaken, so it stays pending for a later
  // entry, or until endOfTalk discards it.
  if (!flag(e, "NoShowUseItem"))
    if (std::optional<int> needed = t.takeNeededItem()) {
      showUseItem(*needed);
      services_.sound.playSE("needItem");
    }
  using Id = TextIdentifier::Id;
  const Id id = t.code();
  if (id == Id::ChoicesInRoom) {
    auto& view = child<ChoiceView>("choiceView");
    popupView_->pushNewView(&view);
    // Kept as a member because onChoiceButton later looks up the chosen answer in it by the
    // button's key.
    choiceObjects = e.contains("Choices") ? e["Choices"] : json::array();
    view.showChoiceView(choiceObjects, false);
    view.finishCloseViewFunction = [this] { finishCloseChoiceView(); };
  } else if (id == Id::RunFunction) {
    // A hook entry shows nothing of its own; the hook itself moves the talk on.
    t.runOperation();
    // Nothing further may be done for this entry: many hooks have already called advance, and a
    // later entry has been applied. Going on would also let the blackBackground line below undo
    // the setBlackBackground hook.
    return;
  } else if (id == Id::UpdateItem && e.contains("Version")) {
    // Builds the picture's name from two fields: item 46 in version 2 gives "ItemL46_2".
    getItemView().setImage("ItemL" + textField(e, "Item") + "_" + textField(e, "Version"));
  }
  if (flag(e, "ShowUseItem")) {
    showUseItem(t.neededItemNo());
    // Taken right after being shown, so the same item does not come up again on the next entry.
    t.takeNeededItem();
    services_.sound.playSE("needItem");
  }
  if (textField(e, "Effect") == "VisibleCharacter") {
    // One step of the portrait's run; at its last frame it stands as it is, as in the meeting and the ending.
    auto& pop = child<rt::MovieClip>("charaSpeakPop");
    if (pop.currentFrame() < pop.totalFrames()) pop.gotoAndPlay(pop.currentFrame() + 1);
  }
  t.flashIfAsked();
  // Set anew on each plain entry, so an entry without the flag takes the black away again.
  child("blackBackground").setVisible(flag(e, "BlackBackground"));
  if (isSpeakChara) changeSpeaker(e);
}

// The old icon is removed first so that pictures do not pile up, and the new one is shown at half
// size.
void RoomScene::showUseItem(int n) {
  auto& icon = child<rt::Sprite>("keyItemIconAnime.itemIcon.keyItemIconImage");
  icon.removeChildren();
  icon.addChild(services_.rules.getItemImage(n))->setScale(0.5);
  auto& anime = child<rt::MovieClip>("keyItemIconAnime");
  anime.setVisible(true);
  anime.gotoAndPlay(2);
}

// Clears what the talk put up and picks what comes next: the popup for an item gained, the map for
// a locked room, the process popup after a finished event, or the room itself.
void RoomScene::endOfTalk() {
  SpeakFrame& f = speakFrame();
  f.setVisible(false);
  child("noTouchView").setVisible(false);
  child("keyItemIconAnime").setVisible(false);
  // The result is dropped on purpose: an item no entry showed must not turn up in the next talk.
  talk().takeNeededItem();
  if (getItemView().showing) getItemView().closeView();
  bool characterTalkEnds = true;
  // The entries are used up by now, so the remembered code tells whether the talk ended on an
  // item.
  if (lastShown_ == TextIdentifier::Id::GetItem || lastShown_ == TextIdentifier::Id::UpdateItem) {
    itemNo = talk().itemNo();
    popupView_->pushNewView(&child<rt::MovieClip>("getKeyPop"));
    child<GetKeyView>("getKeyPop.getKeyView").showGetKeyView(itemNo);
    setNoteBadge();
  } else {
    const Pro& pro = services_.rules;
    // The locks are asked for again instead of reading isLocked, so the state at the end of the
    // talk counts.
    std::vector<bool> locks = pro.getLockedRooms(place_.floor);
    if (place_.room < int(locks.size()) && locks[size_t(place_.room)]) {
      services_.scenes.toScene("ResearchScene");
      characterTalkEnds = false;
    } else if (talk().needsReload() && talk().eventFinished()) {
      popupView_->pushNewView(&child<rt::MovieClip>("processPop"));
      child<ProcessView>("processPop.processView").showView();
      // Leaves the room zoomed in behind the process popup; the same flag skips the zoom out when
      // the scene is being left.
      characterTalkEnds = false;
    }
  }
  if (characterTalkEnds && isSpeakChara) {
    isSpeakChara = false;
    zoomOut();
  }
  child("backResearchButton").setVisible(true);
}

// ---- character talks ----

std::vector<rt::MovieClip*> RoomScene::charaSlots() {
  std::vector<rt::MovieClip*> slots;
  // Slots missing from this picture are skipped, so the list may hold anything from none to three.
  for (const char* s : kSlots)
    if (auto* c = dynamic_cast<rt::MovieClip*>(backImage().getChildByName(s))) slots.push_back(c);
  return slots;
}

// Starts the approach to a character. The figures in the room play their vanishing run while
// play_loop enlarges the room, until finishShowSpeak ends it. The speak frame stays hidden because
// no line has been stepped to yet.
void RoomScene::zoomIn() {
  for (rt::MovieClip* s : charaSlots()) s->gotoAndPlay("VanishCharaForBack");
  speakFrame().setVisible(false);
  auto& block = child("noTouchView");
  block.setVisible(true);
  addChild(&block);
  addChild(speakFrame_);
  isUpAnimation = true;
}

void RoomScene::finishShowSpeak() {
  speakFrame().setVisible(true);
  addChild(&child("headerMC"));
  // The step comes before the portrait is set up, because speaker, emotion and mouth are read from
  // the entry it brings to the front.
  advance();
  isUpAnimation = false;
  auto& pop = child<rt::MovieClip>("charaSpeakPop");
  if (talk().entries().empty() || !speakFrame().visible()) return;  // the talk had nothing to say
  pop.setVisible(true);
  pop.gotoAndPlay(2);
  const json& e = talk().entries().front();
  int emo = intField(e, "Emotion", 1);
  int k = Pro::charaNumber(textField(e, "Name"));
  // A name outside the known numbers leaves speakCharaNo as setCharacters set it, so the character
  // standing in the room is shown.
  if (k >= 1 && k <= 6) speakCharaNo = k;
  auto& view = child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  // The text waits while the portrait comes in; finishShowCharaSpeakView releases it. Without that
  // call the line would stay untyped.
  talk().holdTyping(true);
  // The entrance restarts the portrait's run, which a first line asking it to leave would lose: it
  // leaves once the entrance is over.
  leaveAfterEntrance_ = textField(e, "Effect") == "VisibleCharacter";
  view.startShowView(
      speakCharaNo, back_, [this] { finishShowCharaSpeakView(); }, emo);
  if (e.contains("Mouth")) view.setCharaMouth(intField(e, "Mouth", 1));
}

void RoomScene::finishShowCharaSpeakView() {
  talk().holdTyping(false);
  if (!leaveAfterEntrance_) return;
  leaveAfterEntrance_ = false;
  auto& pop = child<rt::MovieClip>("charaSpeakPop");
  if (pop.currentFrame() < pop.totalFrames()) pop.gotoAndPlay(pop.currentFrame() + 1);
}

// Brings the portrait into line with the entry. It does nothing until the view is showing, which
// leaves the first line to finishShowSpeak, and a name without a number from 1 to 6 keeps the
// current portrait.
void RoomScene::changeSpeaker(const json& e) {
  auto& view = child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  if (!view.isShow) return;
  int k = Pro::charaNumber(textField(e, "Name"));
  int emo = intField(e, "Emotion", 1);
  if (k >= 1 && k <= 6) {
    auto& pop = child<rt::MovieClip>("charaSpeakPop");
    // On its last frame the portrait has finished its run, so the new speaker enters from frame 2
    // with the image set directly. Otherwise the view changes from one character to the other in
    // place.
    if (pop.currentFrame() == pop.totalFrames()) {
      pop.gotoAndPlay(2);
      view.setCharaImage(k, emo);
    } else {
      view.startChangeChara(k, emo);
    }
  }
  if (e.contains("Mouth")) view.setCharaMouth(intField(e, "Mouth", 1));
}

// The way back from zoomIn. Touch stays blocked until finishCloseSpeak, so no new talk can begin
// while the room is still shrinking.
void RoomScene::zoomOut() {
  speakFrame().setVisible(false);
  child("noTouchView").setVisible(true);
  for (rt::MovieClip* s : charaSlots()) s->gotoAndPlay("ShowCharaForBack");
  isPullAnimation = true;
  auto& pop = child<rt::MovieClip>("charaSpeakPop");
  pop.setVisible(false);
  pop.gotoAndPlay(11);
  auto& view = child<CharaSpeakView>("charaSpeakPop.charaSpeakView");
  // With the view at position 2 the room has to slide back as well; the counter starts from 0 so
  // that play_loop makes the full number of steps.
  if (view.currentPosNo == 2) {
    view.resetPositionAndChara();
    isResetPosition = true;
    resetPositionCount = 0;
  }
}

void RoomScene::finishCloseSpeak() {
  child("noTouchView").setVisible(false);
  // Ends the shrinking. The room regains its old scale only if zoomOut ran for as many ticks as
  // zoomIn, so the two timelines must stay equally long.
  isPullAnimation = false;
}

// ---- choices ----

void RoomScene::onChoiceButton(rt::PointerEvent& e) {
  int k = services_.clicks.getKey(e);
  child<ChoiceView>("choiceView").onChoiceButton(k);
  // A talk with no entry left or a key beyond the list adds nothing.
  if (talk().entries().empty() || !choiceObjects.is_array() || int(choiceObjects.size()) <= k) return;
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the method. An answer without "After" gives an empty list.
  const json& after = choiceObjects[size_t(k)].contains("After") ? choiceObjects[size_t(k)]["After"] : json::array();
  // The reply is put behind the choice entry, which stays in front until finishCloseChoiceView
  // advances. An answer with lines a and b gives: choice, a, b, then the rest of the talk.
  talk().insertAfterCurrent(after.is_array() ? std::vector<json>(after.begin(), after.end()) : std::vector<json>());
}

void RoomScene::finishCloseChoiceView() {
  advance();
  child<ChoiceView>("choiceView").finishCloseViewFunction = nullptr;
  if (!talk().entries().empty()) {
    // Read after the step, so this is the version of the entry that follows the choice. A value of
    // 2 is saved for the talk's item; a missing version reads as 0 and saves nothing.
    int version = intField(talk().entries().front(), "Version", 0);
    if (version > 0) services_.saved.setUpdateItem(version, talk().itemNo());
  }
}

// ---- popups ----

void RoomScene::onCloseButtonForPopup() {
  services_.sound.playSE("click");
  popupView_->popView();
  // Both ads are stopped whichever popup was open, since the close button's operation is shared.
  services_.ads.ad_rectan_420->_stop();
  services_.ads.ad_feed_420->_stop();
}

void RoomScene::finishClosePopForGetKey() { popupView_->removeLastView(); }

void RoomScene::finishClosePopForNote() {
  popupView_->removeLastView();
  // Undoes the alpha of 0 set by onNoteButton; without it the next popup would be invisible.
  popupView_->setAlpha(1);
}

void RoomScene::finishCloseNoteView() { setNoteBadge(); }

void RoomScene::onNoteButton() {
  popupView_->finishAnimationFunction = [this] { finishCloseNoteView(); };
  child<NoteView>("notePop.noteView").open();
  // The notebook stands alone, without the popup layer's dimmed backdrop.
  popupView_->setAlpha(0);
  services_.sound.playSE("page");
}

void RoomScene::onBackResearchButton() {
  services_.sound.playSE("click");
  services_.scenes.toScene("ResearchScene");
}

// ---- hooks ----

void RoomScene::startAudioImage() {
  // Like most hooks below, this changes the item picture and then calls advance itself, because
  // applyEntry returns straight after running a hook.
  getItemView().showGetItemViewWithImage("ItemL_Audio");
  advance();
}
void RoomScene::closeAudioImage() {
  getItemView().closeView();
  advance();
}
void RoomScene::setPCImage() {
  getItemView().setImage("ItemL_NotePC");
  advance();
}
void RoomScene::changeSettlementImage() {
  getItemView().setImage("ItemL46");
  advance();
}
void RoomScene::setRecorderImage() {
  getItemView().setImage("ItemL35");
  advance();
}
void RoomScene::setClockImage() {
  // Here the talk moves on first, so the clock picture goes up after whatever the next entry did
  // to the item view.
  advance();
  getItemView().showGetItemViewWithImage("ItemL_Clock");
}
void RoomScene::setPaperImage() {
  // Shown by item number, unlike the pictures above, which are asked for by name.
  getItemView().showGetItemView(13);
  advance();
}
void RoomScene::setAppImage() {
  getItemView().showGetItemView(44);
  advance();
}
void RoomScene::closeGetItemView() {
  // The test lets a script use this hook even when no item is up; the talk moves on either way.
  if (getItemView().showing) getItemView().closeView();
  advance();
}
void RoomScene::invisibleGetItemView() {
  // Hides the item at once, without closeView. The showing flag is therefore cleared by hand, or
  // endOfTalk would try to close a view that is already gone.
  getItemView().setVisible(false);
  getItemView().stop();
  getItemView().showing = false;
  advance();
}
void RoomScene::setNextItemImage() {
  // The first call puts up the notebook PC picture and later calls step on from it with nextImage;
  // updateItem remembers that the first has been made.
  if (updateItem == 0) {
    getItemView().setImage("ItemL_NotePC");
    updateItem = 1;
  } else {
    getItemView().nextImage();
  }
  advance();
}
void RoomScene::gotoOutDoor() { services_.scenes.toScene(RoomRequest{1, 0}); }
// Does not step the talk. The speak frame is hidden so that it cannot be tapped during the fade,
// and finishAnimationForFadeBlack shows it again and moves on.
void RoomScene::startAnimationForFadeBlack() {
  auto& fade = child<rt::MovieClip>("fadeAnime");
  fade.setVisible(true);
  addChild(&fade);
  fade.gotoAndPlay("ShotFadeOutInBlack");
  speakFrame().setVisible(false);
}
void RoomScene::finishAnimationForFadeBlack() {
  child("fadeAnime").setVisible(false);
  speakFrame().setVisible(true);
  advance();
}
// Lasts until the next plain entry, because applyEntry then sets the background from that entry's
// own flag.
void RoomScene::setBlackBackground() { child("blackBackground").setVisible(true); }
void RoomScene::removeBlackBackground() { child("blackBackground").setVisible(false); }

// ---- frames ----

void RoomScene::play_loop() {
  // The sub-views are ticked first, and the room's own movements follow.
  speakFrame().play_loop();
  choiceView_->play_loop();
  popupView_->play_loop();
  tickSharedViews();
  charaView_->play_loop();
  header_->play_loop();
  // Adds a fixed amount to the scale on each tick with no upper limit, so the size reached depends
  // on how long finishShowSpeak takes to come: 10 ticks add 10 times ZOOM_STEP.
  if (isUpAnimation) {
    back_->setScaleX(back_->scaleX() + ZOOM_STEP);
    back_->setScaleY(back_->scaleY() + ZOOM_STEP);
  }
  if (isPullAnimation) {
    back_->setScaleX(back_->scaleX() - ZOOM_STEP);
    back_->setScaleY(back_->scaleY() - ZOOM_STEP);
  }
  if (isResetPosition) {
    back_->setX(back_->x() + SLIDE_STEP);
    // The count is raised before the test, so the room moves one step more than the maximum: with
    // a maximum of 10 it makes 11 steps of SLIDE_STEP.
    if (++resetPositionCount > maxResetPositionCount) isResetPosition = false;
  }
}

}  // namespace qm
