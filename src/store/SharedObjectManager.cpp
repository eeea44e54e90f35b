/*
 * Gives typed access to the game's record in the store: getters fill in defaults for what is
 * missing, and setters change the live data and save it. While a replay runs, the keys named in
 * isReplayedKey() are read and written through recordOf() in a scratch map, which endReplay()
 * throws away; other keys still change the real record. Lists are brought to their kind and length
 * whenever they are opened, and numbers used as positions go through position(), which throws when
 * one is out of range. Several init methods only set defaults and leave saving to their caller, so
 * a group of them costs one save.
 */
#include "store/SharedObjectManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "rules/Pro.h"
#include "rules/TimeStatus.h"
#include "runtime/display/Errors.h"

namespace qm {

namespace {

constexpr size_t DAY_LIST_SIZE = Pro::MAX_DAYS;  // position 0 unused, days 1 to 5
constexpr size_t END_LIST_SIZE = 3;              // position 0 unused, endings 1 and 2
// One more than the count because a bad end's number is used directly as its position.
constexpr size_t BADEND_LIST_SIZE = SharedObjectManager::MAX_BADEND_COUNT + 1;

// Callers keep numbers within their lists; anything else is a bug in the caller or the story.
size_t position(const char* operation, const char* what, int n, size_t size) {
  // Position 0 passes although some lists do not use it. For the endings, size 3, the number 3
  // throws with "is outside 0 to 2".
  if (n < 0 || size_t(n) >= size)
    throw rt::ProgrammingError(std::string("★ERROR: SharedObjectManager.") + operation + ": " + what + " " +
                               std::to_string(n) + " is outside 0 to " + std::to_string(size - 1));
  return size_t(n);
}

// Numbers beyond int are cut to its limits instead of wrapping: 3000000000 reads as 2147483647.
int asIntValue(const Value& v) {
  int64_t i = v.toInt();
  if (i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return int(i);
}

// This pair scores 100 - 0 + 100 = 200, so a first real result replaces it as soon as it scores
// below 200.
Array initialResultPair() { return Array{Value(0), Value(100)}; }

// The members who stand in rooms, 1 to 5, all alive.
Map initialAlive() {
  Map alive;
  for (size_t c = 1; c <= 5; ++c) alive.set(Pro::NAME_KEY[c], Value(true));
  return alive;
}

// 100 - success + suspicion; lower is better. Something that is not a pair scores worst.
double score(const Value* pair) {
  // Infinity loses to every finite score, so a broken stored entry gives way to the next proper
  // result.
  if (!pair || pair->kind() != Value::Kind::Array) return std::numeric_limits<double>::infinity();
  const Array& a = pair->asArray();
  // A missing element counts as 0. The pair 80 and 10 scores 100 - 80 + 10 = 30.
  auto num = [&](uint32_t i) { return a.at(i) ? a.at(i)->toNumber() : 0.0; };
  double s = 100 - num(0) + num(1);
  // Every comparison with NaN is false, so a stored NaN could never be beaten; as infinity it can.
  return std::isnan(s) ? std::numeric_limits<double>::infinity() : s;
}

// What a replay changes only in its scratch copy.
bool isReplayedKey(std::string_view key) {
  // A key added here must also be reached through recordOf() everywhere. textList() and dayArray()
  // go straight to the store, and so do the init methods.
  for (std::string_view k : {"itemList", "newItems", "updateItems", "eventList", "roomStatus", "rockRoomStatus"})
    if (key == k) return true;
  return false;
}

}  // namespace

void SharedObjectManager::save() {
  // No caller acts on a failed save: the record stays in memory and the next save writes it whole.
  (void)so_.flush();
}

void SharedObjectManager::saveUnlessReplayed(std::string_view key) {
  // A change made in the scratch map leaves the store's record as it was, so there is nothing to
  // save.
  if (!replay_ || !isReplayedKey(key)) save();
}

// The scratch map fills lazily: the first use of a replayed key during a replay brings in its
// saved value, and later reads and writes stay in the scratch map. A key the store lacks stays
// missing there too, and the caller supplies its default.
Map& SharedObjectManager::recordOf(std::string_view key) {
  if (!replay_ || !isReplayedKey(key)) return so_.data;
  if (!replay_->contains(key))
    if (const Value* saved = so_.data.find(key)) replay_->set(key, *saved);
  return *replay_;
}

void SharedObjectManager::beginReplay() {
  // Starting again would throw away the scratch values of the replay still running, so it is
  // refused.
  if (replay_) throw rt::ProgrammingError("★ERROR: SharedObjectManager.beginReplay: a replay is already running");
  replay_ = std::make_unique<Map>();
}

// From here on recordOf() answers with the store's record again. Calling this with no replay
// running does nothing.
void SharedObjectManager::endReplay() { replay_.reset(); }

// A null value counts as missing, so callers replace it with their default as if the key were not
// there.
Value* SharedObjectManager::present(std::string_view key) {
  Value* v = recordOf(key).find(key);
  return v && !v->isNull() ? v : nullptr;
}

// Returns a reference into the record, so assigning to an element changes the record itself. A
// value of another kind is replaced by a list of false; a short list grows and keeps its entries,
// and a longer one is not cut. The repair is not saved here.
BoolList& SharedObjectManager::boolList(std::string_view key, size_t size) {
  Value& v = recordOf(key)[key];
  if (v.kind() != Value::Kind::BoolList) v = Value(BoolList(size, false));
  BoolList& l = v.asBoolList();
  if (l.size() < size) l.resize(size, false);
  return l;
}

// Works as boolList() does, with 0 as the filler.
IntList& SharedObjectManager::intList(std::string_view key, size_t size) {
  Value& v = recordOf(key)[key];
  if (v.kind() != Value::Kind::IntList) v = Value(IntList(size, 0));
  IntList& l = v.asIntList();
  if (l.size() < size) l.resize(size, 0);
  return l;
}

// Has no minimum length, since a log starts empty. It uses the store even during a replay, so log
// lines added then are kept.
TextList& SharedObjectManager::textList(std::string_view key) {
  Value& v = so_.data[key];
  if (v.kind() != Value::Kind::TextList) v = Value(TextList());
  return v.asTextList();
}

Array& SharedObjectManager::dayArray(std::string_view key) {
  Value& v = so_.data[key];
  if (v.kind() != Value::Kind::Array) v = Value(Array::withLength(DAY_LIST_SIZE));
  Array& a = v.asArray();
  // Positions gained by growing may hold nothing, so readers must check what at() returns.
  if (a.length() < DAY_LIST_SIZE) a.setLength(DAY_LIST_SIZE);
  return a;
}

// ---- first run and new game ----

void SharedObjectManager::_ini() {
  // Sets the values directly and not through the public setters, each of which would flush the
  // files; the one save at the end covers them all.
  initIsRestart();
  so_.data.set("currentHP", Value(Pro::MAX_HP));
  so_.data.set("dayCount", Value(1));
  initEventList();
  initItemList();
  initUpdateItems();
  so_.data.set("charactersAlive", Value(initialAlive()));
  so_.data.set("isGameover", Value(false));
  so_.data.set("didStartSpeaks", Value(BoolList(DAY_LIST_SIZE, false)));
  initTimeStatus();
  so_.data.set("roomStatus", Value(0));
  so_.data.set("rockRoomStatus", Value(0));
  so_.data.set("speakLogName", Value(TextList()));
  so_.data.set("speakLogBody", Value(TextList()));
  initLastEventString();
  initGettingEnd();
  initEnding();
  initResultInfo();
  initTutorial();
  save();
}

void SharedObjectManager::setRestartProperties() {
  // Resets only the progress of one game. HP, charactersAlive, isGameover, isRestart, the tutorial
  // flag, the endings reached and the day results stay as they are, so a caller that wants any of
  // them fresh must set it as well.
  initItemList();
  initUpdateItems();
  so_.data.set("dayCount", Value(1));
  so_.data.set("didStartSpeaks", Value(BoolList(DAY_LIST_SIZE, false)));
  initTimeStatus();
  so_.data.set("roomStatus", Value(0));
  so_.data.set("rockRoomStatus", Value(0));
  initEventList();
  so_.data.set("speakLogName", Value(TextList()));
  so_.data.set("speakLogBody", Value(TextList()));
  initLastEventString();
  initEnding();
  save();
}

// ---- flags ----

void SharedObjectManager::initIsRestart() { so_.data.set("isRestart", Value(true)); }

void SharedObjectManager::setIsRestart(bool value) {
  so_.data.set("isRestart", Value(value));
  save();
}

bool SharedObjectManager::getIsRestart() {
  // A missing flag is written as true and saved, so after the block the lookup below has something
  // to find.
  if (!present("isRestart")) {
    initIsRestart();
    save();
  }
  return so_.data.find("isRestart")->toBool();
}

void SharedObjectManager::initTutorial() { so_.data.set("tutorial", Value(false)); }

void SharedObjectManager::setFinishTutorial() {
  so_.data.set("tutorial", Value(true));
  save();
}

bool SharedObjectManager::getTutorial() {
  if (!present("tutorial")) {
    initTutorial();
    save();
  }
  return so_.data.find("tutorial")->toBool();
}

void SharedObjectManager::setIsGameover(bool value) {
  so_.data.set("isGameover", Value(value));
  save();
}

bool SharedObjectManager::getIsGameover() {
  // The default goes into memory only and reaches the files with the next save.
  if (!present("isGameover")) so_.data.set("isGameover", Value(false));
  return so_.data.find("isGameover")->toBool();
}

// ---- numbers ----

void SharedObjectManager::setHP(int value) {
  so_.data.set("currentHP", Value(value));
  save();
}

int SharedObjectManager::getHP() {
  if (!present("currentHP")) {
    so_.data.set("currentHP", Value(Pro::MAX_HP));
    save();
  }
  return asIntValue(*so_.data.find("currentHP"));
}

// The value is added, so damage is passed as a negative number. The sum is made in 64 bits, where
// two ints cannot overflow, and then kept from 0 to the largest int: 10 with -25 gives -15, stored
// as 0. There is no cut at Pro::MAX_HP.
void SharedObjectManager::calcHP(int value) {
  int64_t hp = int64_t(getHP()) + value;
  setHP(hp < 0 ? 0 : int(std::min<int64_t>(hp, std::numeric_limits<int>::max())));
}

// The day is stored unchecked, but getDidStartSpeaks() may use it as a position and would throw
// for one outside the list.
void SharedObjectManager::setDayCount(int dayCount) {
  so_.data.set("dayCount", Value(dayCount));
  save();
}

int SharedObjectManager::getDayCount() {
  if (!present("dayCount")) {
    so_.data.set("dayCount", Value(1));
    save();
  }
  return asIntValue(*so_.data.find("dayCount"));
}

void SharedObjectManager::setRoomStatus(int value) {
  // In a replay both the change and the missing save concern the scratch map, so the room's saved
  // status returns when the replay ends.
  recordOf("roomStatus").set("roomStatus", Value(value));
  saveUnlessReplayed("roomStatus");
}

void SharedObjectManager::increaseRoomStatus() { setRoomStatus(getRoomStatus() + 1); }

int SharedObjectManager::getRoomStatus() {
  // The default goes where recordOf() points, so during a replay the store does not gain the key.
  if (!present("roomStatus")) recordOf("roomStatus").set("roomStatus", Value(0));
  return asIntValue(*recordOf("roomStatus").find("roomStatus"));
}

void SharedObjectManager::setLockStatus(int value) {
  // The same key text stands in isReplayedKey(); changing it in one place only would send replay
  // changes into the saved record.
  recordOf("rockRoomStatus").set("rockRoomStatus", Value(value));
  saveUnlessReplayed("rockRoomStatus");
}

void SharedObjectManager::increaseLockStatus() { setLockStatus(getLockStatus() + 1); }

int SharedObjectManager::getLockStatus() {
  if (!present("rockRoomStatus")) recordOf("rockRoomStatus").set("rockRoomStatus", Value(0));
  return asIntValue(*recordOf("rockRoomStatus").find("rockRoomStatus"));
}

void SharedObjectManager::initEnding() { so_.data.set("endingNo", Value(0)); }

void SharedObjectManager::setEnding(int endNo) {
  so_.data.set("endingNo", Value(endNo));
  save();
}

int SharedObjectManager::getEnding() {
  // Fills in 0 without saving, unlike the getters for HP and the day.
  if (!present("endingNo")) initEnding();
  return asIntValue(*so_.data.find("endingNo"));
}

// ---- events, items and stages ----

void SharedObjectManager::initEventList() { so_.data.set("eventList", Value(BoolList(LIST_SIZE, false))); }

void SharedObjectManager::setEvent(int eventNo, bool value) {
  // boolList() makes sure the list has LIST_SIZE entries, and position() keeps the index below
  // that, so the two must be given the same size.
  boolList("eventList", LIST_SIZE)[position("setEvent", "event number", eventNo, LIST_SIZE)] = value;
  saveUnlessReplayed("eventList");
}

bool SharedObjectManager::getEventList(int eventNo) {
  return boolList("eventList", LIST_SIZE)[position("getEventList", "event number", eventNo, LIST_SIZE)];
}

void SharedObjectManager::initItemList() {
  // Both lists are reset together because setItemInItemList() writes them as a pair. This goes to
  // the store itself, not to a replay's scratch map.
  so_.data.set("itemList", Value(BoolList(LIST_SIZE, false)));
  so_.data.set("newItems", Value(BoolList(LIST_SIZE, false)));
}

void SharedObjectManager::setItemInItemList(int itemNo, bool value) {
  // The number is checked before either list is touched, so a bad one throws with both unchanged.
  size_t i = position("setItemInItemList", "item number", itemNo, LIST_SIZE);
  boolList("itemList", LIST_SIZE)[i] = value;
  // Gaining an item also marks it as new, and losing it clears the mark. setNewItem() changes the
  // mark alone.
  boolList("newItems", LIST_SIZE)[i] = value;
  // One key is enough for this test, since both lists are replayed keys.
  saveUnlessReplayed("itemList");
}

bool SharedObjectManager::getItemList(int itemNo) {
  return boolList("itemList", LIST_SIZE)[position("getItemList", "item number", itemNo, LIST_SIZE)];
}

void SharedObjectManager::setNewItem(int itemNo, bool value) {
  boolList("newItems", LIST_SIZE)[position("setNewItem", "item number", itemNo, LIST_SIZE)] = value;
  saveUnlessReplayed("newItems");
}

bool SharedObjectManager::getNewItem(int itemNo) {
  return boolList("newItems", LIST_SIZE)[position("getNewItem", "item number", itemNo, LIST_SIZE)];
}

// Returns a copy, so changes the caller makes to it do not reach the record.
BoolList SharedObjectManager::getNewItems() { return boolList("newItems", LIST_SIZE); }

void SharedObjectManager::initUpdateItems() { so_.data.set("updateItems", Value(IntList(LIST_SIZE, 0))); }

// The version comes first and the item number second. Both are int, so swapped arguments would
// still compile.
void SharedObjectManager::setUpdateItem(int itemVersion, int index) {
  intList("updateItems", LIST_SIZE)[position("setUpdateItem", "item number", index, LIST_SIZE)] = itemVersion;
  saveUnlessReplayed("updateItems");
}

int SharedObjectManager::getUpdateItem(int index) {
  int64_t v = intList("updateItems", LIST_SIZE)[position("getUpdateItem", "item number", index, LIST_SIZE)];
  // Entries may be wider than int; asIntValue() cuts them to its limits.
  return asIntValue(Value(v));
}

// ---- characters ----

void SharedObjectManager::initCharactersAlive() {
  so_.data.set("charactersAlive", Value(initialAlive()));
  save();
}

void SharedObjectManager::setCharactersAlive(std::string_view charaName, bool value) {
  Value* v = present("charactersAlive");
  // If the map is missing or of another kind, every member is first put back to alive, and then
  // only the named one is changed. initCharactersAlive() saves too, so this path saves twice.
  if (!v || v->kind() != Value::Kind::Map) initCharactersAlive();
  so_.data.find("charactersAlive")->asMap().set(charaName, Value(value));
  save();
}

bool SharedObjectManager::getCharactersAlive(std::string_view charaName) {
  Value* v = present("charactersAlive");
  if (!v || v->kind() != Value::Kind::Map) initCharactersAlive();
  const Value* alive = so_.data.find("charactersAlive")->asMap().find(charaName);
  // A name that is not in the map reads as not alive.
  return alive && alive->toBool();
}

// ---- days ----

void SharedObjectManager::setDidStartSpeaks(int dayCount, bool value) {
  boolList("didStartSpeaks", DAY_LIST_SIZE)[position("setDidStartSpeaks", "day", dayCount, DAY_LIST_SIZE)] = value;
  save();
}

bool SharedObjectManager::getDidStartSpeaks(int day) {
  // Day 0 stands for the current day, as getDayCount() gives it; setDidStartSpeaks() takes its
  // number as it is.
  if (day == 0) day = getDayCount();
  return boolList("didStartSpeaks", DAY_LIST_SIZE)[position("getDidStartSpeaks", "day", day, DAY_LIST_SIZE)];
}

void SharedObjectManager::initTimeStatus() { so_.data.set("timeStatus", Value(TimeStatus::DAY_TIME)); }

void SharedObjectManager::setTimeStatus(std::string_view timeValue) {
  so_.data.set("timeStatus", Value(timeValue));
  save();
}

std::string SharedObjectManager::getTimeStatus() {
  Value* v = present("timeStatus");
  // A value that is not a text is replaced by TimeStatus::DAY_TIME, in memory only, so asText()
  // below always meets a text.
  if (!v || v->kind() != Value::Kind::Text) initTimeStatus();
  return so_.data.find("timeStatus")->asText();
}

// ---- conversation log ----

void SharedObjectManager::initSpeakLogObjects() {
  so_.data.set("speakLogName", Value(TextList()));
  so_.data.set("speakLogBody", Value(TextList()));
  save();
}

void SharedObjectManager::setSpeakLog(std::string_view logName, std::string_view logBody) {
  TextList& names = textList("speakLogName");
  TextList& bodies = textList("speakLogBody");
  // The name and the body of one entry share a position, so both lists must grow together.
  names.emplace_back(logName);
  bodies.emplace_back(logBody);
  // Each list is trimmed on its own, so a record whose lists were out of step still ends within the limit.
  if (names.size() > SPEAK_LOG_LIMIT) names.erase(names.begin(), names.end() - SPEAK_LOG_LIMIT);
  if (bodies.size() > SPEAK_LOG_LIMIT) bodies.erase(bodies.begin(), bodies.end() - SPEAK_LOG_LIMIT);
  save();
}

TextList SharedObjectManager::getSpeakLogName() { return textList("speakLogName"); }

TextList SharedObjectManager::getSpeakLogBody() { return textList("speakLogBody"); }

void SharedObjectManager::initLastEventString() { so_.data.set("lastEventString", Value("")); }

void SharedObjectManager::setLastEventString(std::string_view eventString) {
  so_.data.set("lastEventString", Value(eventString));
  save();
}

std::string SharedObjectManager::getLastEventString() {
  Value* v = present("lastEventString");
  // The kind is checked as well as the presence because asText() is called on the result; the
  // repaired empty text is saved at once.
  if (!v || v->kind() != Value::Kind::Text) {
    initLastEventString();
    save();
  }
  return so_.data.find("lastEventString")->asText();
}

// ---- records (kept across new games) ----

void SharedObjectManager::initGettingEnd() { so_.data.set("gettingEnd", Value(BoolList(END_LIST_SIZE, false))); }

void SharedObjectManager::setGettingEnd(int endNo, bool value) {
  // Only positions 0 to 2 exist, so ending 3 throws.
  boolList("gettingEnd", END_LIST_SIZE)[position("setGettingEnd", "ending", endNo, END_LIST_SIZE)] = value;
  save();
}

bool SharedObjectManager::getGettingEnd(int endNo) {
  return boolList("gettingEnd", END_LIST_SIZE)[position("getGettingEnd", "ending", endNo, END_LIST_SIZE)];
}

void SharedObjectManager::initGettingBadend() {
  so_.data.set("gettingBadend", Value(BoolList(BADEND_LIST_SIZE, false)));
}

void SharedObjectManager::setGettingBadend(int endNo, bool value) {
  boolList("gettingBadend", BADEND_LIST_SIZE)[position("setGettingBadend", "bad end", endNo, BADEND_LIST_SIZE)] = value;
  save();
}

bool SharedObjectManager::getGettingBadend(int endNo) {
  return boolList("gettingBadend", BADEND_LIST_SIZE)[position("getGettingBadend", "bad end", endNo, BADEND_LIST_SIZE)];
}

void SharedObjectManager::putResultInfo() {
  // Each day from 1 up gets its own starting pair; position 0 gets a default Value so that days
  // can be used as positions directly.
  Array results = Array::withLength(DAY_LIST_SIZE);
  results.set(0, Value());
  for (uint32_t d = 1; d < DAY_LIST_SIZE; ++d) results.set(d, Value(initialResultPair()));
  so_.data.set("resultInfo", Value(std::move(results)));
}

void SharedObjectManager::putClearDays() {
  Array days = Array::withLength(DAY_LIST_SIZE);
  days.set(0, Value());
  // Every day starts as not cleared.
  for (uint32_t d = 1; d < DAY_LIST_SIZE; ++d) days.set(d, Value(false));
  so_.data.set("clearDays", Value(std::move(days)));
}

void SharedObjectManager::initResultInfo() {
  putResultInfo();
  putClearDays();
}

void SharedObjectManager::setResultInfo(int dayCount, const Array& infoArray) {
  Value* v = present("resultInfo");
  // Rebuilding the results also resets clearDays, because initResultInfo() sets both. The repair
  // in setClearDay() works the other way only for clearDays and leaves the results alone.
  if (!v || v->kind() != Value::Kind::Array) initResultInfo();
  Array& results = dayArray("resultInfo");
  uint32_t d = uint32_t(position("setResultInfo", "day", dayCount, DAY_LIST_SIZE));
  Value candidate(infoArray);
  // Keeps the best result of each day, and on a tie the older one. Against a stored 80 and 10,
  // which scores 30, a new 90 and 25 scores 35 and is dropped, while 85 and 5 scores 20 and
  // replaces it.
  if (score(&candidate) < score(results.at(d))) results.set(d, std::move(candidate));
  save();
}

Array SharedObjectManager::getResultInfo(int dayCount) {
  Value* v = present("resultInfo");
  if (!v || v->kind() != Value::Kind::Array) initResultInfo();
  const Array& results = dayArray("resultInfo");
  const Value* pair = results.at(uint32_t(position("getResultInfo", "day", dayCount, DAY_LIST_SIZE)));
  // A day whose entry is no array reads as the starting pair, so callers always get an array, and
  // it is a copy.
  return pair && pair->kind() == Value::Kind::Array ? pair->asArray() : initialResultPair();
}

void SharedObjectManager::setClearDay(int dayCount, bool value) {
  Value* v = present("clearDays");
  // Calls putClearDays() and not initResultInfo(), which would wipe the day results as well.
  if (!v || v->kind() != Value::Kind::Array) putClearDays();
  dayArray("clearDays").set(uint32_t(position("setClearDay", "day", dayCount, DAY_LIST_SIZE)), Value(value));
  save();
}

bool SharedObjectManager::getClearDay(int dayCount) {
  Value* v = present("clearDays");
  if (!v || v->kind() != Value::Kind::Array) putClearDays();
  const Value* day = dayArray("clearDays").at(uint32_t(position("getClearDay", "day", dayCount, DAY_LIST_SIZE)));
  // A position that holds nothing reads as not cleared.
  return day && day->toBool();
}

}  // namespace qm
