// The saved game state: first-run values, what a getter does with a missing key, that every setter
// saves, the log limit, the best-result rule and what a new game keeps.
#include <gtest/gtest.h>

#include <functional>

#include "StoreTestSupport.h"
#include "runtime/display/Errors.h"
#include "store/SharedObjectManager.h"

namespace qm {
namespace {

using test::StoreWorld;

// Builds the six-entry arrays that are indexed by day. Days count from 1 to 5, so position 0
// belongs to no day and is given separately: dayArray(Value(), Value(false)) is null followed by
// five times false.
Array dayArray(const Value& position0, const Value& eachDay) {
  Array a{position0};
  for (int d = 1; d <= 5; ++d) a.push(eachDay);
  return a;
}

class SharedObjectManagerTest : public ::testing::Test {
 protected:
  // The order of these three members matters, since C++ initialises them as declared: the world
  // must exist before it can open the store, and the store before the manager can refer to it.
  StoreWorld w;
  MyFileObject& so = w.open();
  SharedObjectManager m{so};

  // Reads the counter that each flush raises by one. Tests compare it before and after a call to
  // learn how many saves the call made; 0 means that nothing has been saved yet.
  int64_t saves() const { return so.data.intOf(MyFileObject::SAVE_COUNTER_KEY); }
  // Throws on a missing key, which GoogleTest reports as a failure of that test, where following a
  // null pointer would end the whole run.
  const Value& at(const char* key) const {
    const Value* v = so.data.find(key);
    if (!v) throw std::runtime_error(std::string("no key ") + key);
    return *v;
  }
};

TEST_F(SharedObjectManagerTest, FirstRunWritesEveryGameKeyAndSavesOnce) {
  m._ini();
  // The lists of 99 are indexed by event or item number, 0 to 98. The two arrays by day have null
  // at position 0, and a day's first result is the pair 0 and 100, the one that a first clear
  // replaces.
  const Map expected{
      {"isRestart", Value(true)},
      {"tutorial", Value(false)},
      {"currentHP", Value(50)},
      {"dayCount", Value(1)},
      {"eventList", Value(BoolList(99, false))},
      {"itemList", Value(BoolList(99, false))},
      {"newItems", Value(BoolList(99, false))},
      {"updateItems", Value(IntList(99, 0))},
      {"charactersAlive", Value(Map{{"Red", Value(true)},
                                    {"Blue", Value(true)},
                                    {"Yellow", Value(true)},
                                    {"Green", Value(true)},
                                    {"Pink", Value(true)}})},
      {"isGameover", Value(false)},
      {"didStartSpeaks", Value(BoolList(6, false))},
      {"timeStatus", Value("昼")},
      {"roomStatus", Value(0)},
      {"rockRoomStatus", Value(0)},
      {"speakLogName", Value(TextList())},
      {"speakLogBody", Value(TextList())},
      {"lastEventString", Value("")},
      {"gettingEnd", Value(BoolList(3, false))},
      {"endingNo", Value(0)},
      {"resultInfo", Value(dayArray(Value(), Value(Array{Value(0), Value(100)})))},
      {"clearDays", Value(dayArray(Value(), Value(false)))},
  };
  EXPECT_EQ(test::content(so.data), expected);  // gettingBadend only comes on first use
  // All these keys go to disk in a single save, so a first start cannot leave a file with just
  // some of them.
  EXPECT_EQ(saves(), 1);
  // Reads the record back from the files, which also shows that each kind of value used here
  // survives encoding and decoding.
  EXPECT_EQ(test::content(w.reopen().data), expected);
}

// The manager is used without _ini, so the key is missing at the first read. Getters differ in
// what they do next: getTutorial saves the new key at once, while getIsGameover leaves it in
// memory until some later save.
TEST_F(SharedObjectManagerTest, AGetterCreatesItsMissingKeyAndSavesWhereItMust) {
  struct Case {
    const char* name;
    // Wraps each getter's answer in a Value, so that getters returning booleans, numbers, texts
    // and arrays fit one table.
    std::function<Value(SharedObjectManager&)> get;
    Value answer;
    // The full set of keys expected after one read. It is compared with the whole content, so a
    // getter that creates an additional key fails. getResultInfo is the case with two: it creates
    // clearDays along with its own.
    std::vector<std::pair<const char*, Value>> created;
    bool saves;
  } cases[] = {
      {"getIsRestart",
       [](auto& s) { return Value(s.getIsRestart()); },
       Value(true),
       {{"isRestart", Value(true)}},
       true},
      {"getTutorial", [](auto& s) { return Value(s.getTutorial()); }, Value(false), {{"tutorial", Value(false)}}, true},
      {"getIsGameover",
       [](auto& s) { return Value(s.getIsGameover()); },
       Value(false),
       {{"isGameover", Value(false)}},
       false},
      {"getHP", [](auto& s) { return Value(s.getHP()); }, Value(50), {{"currentHP", Value(50)}}, true},
      {"getDayCount", [](auto& s) { return Value(s.getDayCount()); }, Value(1), {{"dayCount", Value(1)}}, true},
      {"getRoomStatus", [](auto& s) { return Value(s.getRoomStatus()); }, Value(0), {{"roomStatus", Value(0)}}, false},
      {"getRockRoomStatus",
       [](auto& s) { return Value(s.getLockStatus()); },
       Value(0),
       {{"rockRoomStatus", Value(0)}},
       false},
      {"getLastEventString",
       [](auto& s) { return Value(s.getLastEventString()); },
       Value(""),
       {{"lastEventString", Value("")}},
       true},
      {"getEnding", [](auto& s) { return Value(s.getEnding()); }, Value(0), {{"endingNo", Value(0)}}, false},
      {"getTimeStatus",
       [](auto& s) { return Value(s.getTimeStatus()); },
       Value("昼"),
       {{"timeStatus", Value("昼")}},
       false},
      {"getCharactersAlive",
       [](auto& s) { return Value(s.getCharactersAlive("Pink")); },
       Value(true),
       {{"charactersAlive", Value(Map{{"Blue", Value(true)},
                                      {"Green", Value(true)},
                                      {"Pink", Value(true)},
                                      {"Red", Value(true)},
                                      {"Yellow", Value(true)}})}},
       true},
      {"getEventList",
       [](auto& s) { return Value(s.getEventList(98)); },
       Value(false),
       {{"eventList", Value(BoolList(99, false))}},
       false},
      {"getUpdateItem",
       [](auto& s) { return Value(s.getUpdateItem(11)); },
       Value(0),
       {{"updateItems", Value(IntList(99, 0))}},
       false},
      {"getDidStartSpeaks",
       [](auto& s) { return Value(s.getDidStartSpeaks(5)); },
       Value(false),
       {{"didStartSpeaks", Value(BoolList(6, false))}},
       false},
      {"getGettingBadend",
       [](auto& s) { return Value(s.getGettingBadend(15)); },
       Value(false),
       {{"gettingBadend", Value(BoolList(16, false))}},
       false},
      {"getClearDay creates clearDays alone",
       [](auto& s) { return Value(s.getClearDay(5)); },
       Value(false),
       {{"clearDays", Value(dayArray(Value(), Value(false)))}},
       false},
      {"getResultInfo creates clearDays too",
       [](auto& s) { return Value(s.getResultInfo(3)); },
       Value(Array{Value(0), Value(100)}),
       {{"resultInfo", Value(dayArray(Value(), Value(Array{Value(0), Value(100)})))},
        {"clearDays", Value(dayArray(Value(), Value(false)))}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a store without keys, as a key created by an earlier getter would no longer
    // be missing.
    StoreWorld world;
    MyFileObject& store = world.open();
    SharedObjectManager manager(store);
    EXPECT_EQ(c.get(manager), c.answer);
    Map created;
    for (const auto& [key, value] : c.created) created.set(key, value);
    EXPECT_EQ(test::content(store.data), created);
    // A new world starts without files, so the counter is 1 if the getter saved and still 0 if it
    // did not.
    EXPECT_EQ(store.data.intOf(MyFileObject::SAVE_COUNTER_KEY), c.saves ? 1 : 0);
    // A second read finds the key and changes nothing.
    EXPECT_EQ(c.get(manager), c.answer);
    EXPECT_EQ(store.data.intOf(MyFileObject::SAVE_COUNTER_KEY), c.saves ? 1 : 0);
  }
}

TEST_F(SharedObjectManagerTest, EverySetterSavesTheWholeRecordAtOnce) {
  m._ini();
  // The calls run in this order on one manager, and some build on those before: calcHP takes 5
  // from the 20 set by setHP, and each increase adds 1 to the status set just above it. Moving an
  // entry changes the values checked after the loop.
  std::pair<const char*, std::function<void()>> setters[] = {
      {"setIsRestart", [&] { m.setIsRestart(false); }},
      {"setFinishTutorial", [&] { m.setFinishTutorial(); }},
      {"setIsGameover", [&] { m.setIsGameover(true); }},
      {"setHP", [&] { m.setHP(20); }},
      {"calcHP", [&] { m.calcHP(-5); }},
      {"setDayCount", [&] { m.setDayCount(3); }},
      {"setEvent", [&] { m.setEvent(98, true); }},
      {"setItemInItemList", [&] { m.setItemInItemList(11, true); }},
      {"setNewItem", [&] { m.setNewItem(11, false); }},
      {"setUpdateItem", [&] { m.setUpdateItem(2, 11); }},
      {"setCharactersAlive", [&] { m.setCharactersAlive("Red", false); }},
      {"setDidStartSpeaks", [&] { m.setDidStartSpeaks(3, true); }},
      {"setTimeStatus", [&] { m.setTimeStatus("夜"); }},
      {"setRoomStatus", [&] { m.setRoomStatus(4); }},
      {"incleaseRoomStatus", [&] { m.increaseRoomStatus(); }},
      {"setRockRoomStatus", [&] { m.setLockStatus(2); }},
      {"incleaseRockRoomStatus", [&] { m.increaseLockStatus(); }},
      {"setSpeakLog", [&] { m.setSpeakLog("Red", "……"); }},
      {"setLastEventString", [&] { m.setLastEventString("门开了"); }},
      {"setGettingEnd", [&] { m.setGettingEnd(2, true); }},
      {"setGettingBadend", [&] { m.setGettingBadend(4, true); }},
      {"setEnding", [&] { m.setEnding(2); }},
      {"setResultInfo",
       [&] {
         m.setResultInfo(1, Array{Value(80), Value(50)});
       }},
      {"setClearDay", [&] { m.setClearDay(1, true); }},
      {"initSpeakLogObjects", [&] { m.initSpeakLogObjects(); }},
      {"initCharactersAlive", [&] { m.initCharactersAlive(); }},
  };
  for (const auto& [name, set] : setters) {
    int64_t before = saves();
    set();
    // Exactly one save, also for a call that changes two keys, such as setItemInItemList or
    // setSpeakLog. Two saves would leave a moment in which the files hold half of the change.
    EXPECT_EQ(saves(), before + 1) << name;
    // The counter is part of the record, so equality here means that the file comes from this very
    // save and not from an earlier one.
    EXPECT_EQ(w.fileRecord(w.secondary()), so.data) << name;
  }
  // 20 - 5 = 15 hit points, 4 + 1 = 5 for the room and 2 + 1 = 3 for the lock.
  EXPECT_EQ(m.getHP(), 15);
  EXPECT_EQ(m.getRoomStatus(), 5);
  EXPECT_EQ(m.getLockStatus(), 3);
  EXPECT_EQ(m.getUpdateItem(11), 2);  // the stage first, the item second
  EXPECT_EQ(m.getUpdateItem(2), 0);
}

TEST_F(SharedObjectManagerTest, AnItemReceivedIsMarkedNewUntilTheMarkIsCleared) {
  m._ini();
  // One call changes two lists: the item becomes owned in itemList and is marked in newItems.
  // Clearing the mark later must leave the ownership alone.
  m.setItemInItemList(23, true);
  EXPECT_TRUE(m.getItemList(23));
  EXPECT_TRUE(m.getNewItem(23));
  // Taken before the mark is cleared. It must still show true afterwards, so a caller can keep the
  // list while marks are being removed.
  BoolList marks = m.getNewItems();
  m.setNewItem(23, false);
  EXPECT_TRUE(m.getItemList(23));
  EXPECT_FALSE(m.getNewItem(23));
  EXPECT_TRUE(marks[23]) << "getNewItems answers a copy";
  m.setItemInItemList(23, false);
  EXPECT_FALSE(m.getItemList(23));
}

TEST_F(SharedObjectManagerTest, TheConversationLogKeepsTheLast32Lines) {
  m._ini();
  for (int i = 1; i <= 40; ++i) m.setSpeakLog("name" + std::to_string(i), "line" + std::to_string(i));
  TextList names = m.getSpeakLogName(), bodies = m.getSpeakLogBody();
  ASSERT_EQ(names.size(), 32u);
  ASSERT_EQ(bodies.size(), 32u);
  EXPECT_EQ(names.front(), "name9");
  EXPECT_EQ(bodies.front(), "line9");
  EXPECT_EQ(names.back(), "name40");
  EXPECT_EQ(bodies.back(), "line40");

  m.initSpeakLogObjects();
  // The edge of the limit: 32 lines still fit, and the 33rd pushes out exactly one, which leaves
  // "2" in front.
  for (int i = 1; i <= 33; ++i) m.setSpeakLog("n", std::to_string(i));
  EXPECT_EQ(m.getSpeakLogBody().front(), "2") << "the 33rd line drops the first";
}

// A lower score is better. The cases fit a score of the second number minus the first: {60, 30}
// and {50, 20} both give -30, so the stored pair stays; {40, 60} gives 20 and is worse; {100, 0}
// gives -100 and replaces it.
TEST_F(SharedObjectManagerTest, ABestResultIsReplacedOnlyByAStrictlyLowerScore) {
  using Pair = std::array<int, 2>;
  struct Case {
    const char* name;
    // Played in order on the same day, each against the best pair left by those before it.
    std::vector<Pair> plays;
    Pair stored;
  } cases[] = {
      {"the first clear always replaces the initial pair", {{60, 30}}, {60, 30}},
      {"a worse play keeps the best", {{60, 30}, {40, 60}}, {60, 30}},
      {"an equal score keeps the stored pair", {{60, 30}, {50, 20}}, {60, 30}},
      {"a perfect play replaces any other", {{60, 30}, {100, 0}}, {100, 0}},
      {"the worst possible score never replaces the initial pair", {{0, 100}}, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreWorld world;
    MyFileObject& store = world.open();
    SharedObjectManager manager(store);
    manager._ini();
    for (const Pair& p : c.plays) {
      // Read anew for each play, because the save is expected even when the play does not beat the
      // stored pair and the record otherwise stays the same.
      int64_t before = store.data.intOf(MyFileObject::SAVE_COUNTER_KEY);
      manager.setResultInfo(2, Array{Value(p[0]), Value(p[1])});
      EXPECT_EQ(store.data.intOf(MyFileObject::SAVE_COUNTER_KEY), before + 1) << "saved in every case";
    }
    EXPECT_EQ(manager.getResultInfo(2), (Array{Value(c.stored[0]), Value(c.stored[1])}));
    // Day 3 was not played, so it must still hold the initial pair. A result written to the wrong
    // position, or one pair shared between days, would show here.
    EXPECT_EQ(manager.getResultInfo(3), (Array{Value(0), Value(100)}));
  }
}

TEST_F(SharedObjectManagerTest, ANewGameResetsProgressAndKeepsTheRecords) {
  m._ini();
  // These two keys are not among those _ini creates. A new game must leave such keys in the shared
  // record alone, so it cannot simply clear the store.
  so.data.set("op", Value(1));
  so.data.set("soundNg", Value(1));
  // Moves the values that a new game resets away from their first-run values, since a reset that
  // did nothing would otherwise go unnoticed. The records that must be kept are given values of
  // their own as well.
  m.setDayCount(4);
  m.setItemInItemList(31, true);
  m.setUpdateItem(3, 11);
  m.setEvent(40, true);
  m.setRoomStatus(6);
  m.setLockStatus(5);
  m.setDidStartSpeaks(4, true);
  m.setTimeStatus("夜");
  m.setSpeakLog("Blue", "昨晚你在哪里？");
  m.setLastEventString("钥匙不见了");
  m.setEnding(1);
  m.setGettingEnd(1, true);
  m.setGettingBadend(7, true);
  m.setResultInfo(3, Array{Value(90), Value(10)});
  m.setClearDay(3, true);
  m.setFinishTutorial();
  m.setIsRestart(false);
  m.setHP(30);
  // A copy, taken after the last change, against which the kept keys are compared below.
  const Map beforeNewGame = so.data;

  int64_t before = saves();
  m.setRestartProperties();
  // The whole reset is one save, so the files do not hold a game that is half old and half new.
  EXPECT_EQ(saves(), before + 1);

  // Reset to the first-run values.
  EXPECT_EQ(m.getDayCount(), 1);
  // Whole lists are compared through at, and not single entries through getters, so a leftover
  // mark at any number is found. This also shows that the lists keep their full length.
  EXPECT_EQ(at("itemList"), Value(BoolList(99, false)));
  EXPECT_EQ(at("newItems"), Value(BoolList(99, false)));
  EXPECT_EQ(at("updateItems"), Value(IntList(99, 0)));
  EXPECT_EQ(at("eventList"), Value(BoolList(99, false)));
  EXPECT_EQ(m.getRoomStatus(), 0);
  EXPECT_EQ(m.getLockStatus(), 0);
  EXPECT_EQ(at("didStartSpeaks"), Value(BoolList(6, false)));
  EXPECT_EQ(m.getTimeStatus(), "昼");
  EXPECT_TRUE(m.getSpeakLogName().empty());
  EXPECT_TRUE(m.getSpeakLogBody().empty());
  EXPECT_EQ(m.getLastEventString(), "");
  EXPECT_EQ(m.getEnding(), 0);
  // Kept as they were.
  for (const char* key : {"gettingEnd", "gettingBadend", "resultInfo", "clearDays", "tutorial", "isRestart", "op",
                          "soundNg", "currentHP", "charactersAlive", "isGameover"})
    EXPECT_EQ(at(key), *beforeNewGame.find(key)) << key;
}

TEST_F(SharedObjectManagerTest, DayZeroMeansTheCurrentDay) {
  m._ini();
  m.setDayCount(3);
  m.setDidStartSpeaks(3, true);
  // Called without a day, the getter looks up the current one. Day 3 is current and its flag is
  // set, so the answer is true; after the change to day 4 it reads another flag, which is still
  // false.
  EXPECT_TRUE(m.getDidStartSpeaks());
  m.setDayCount(4);
  EXPECT_FALSE(m.getDidStartSpeaks());
}

TEST_F(SharedObjectManagerTest, HitPointsNeverGoBelowZeroAndHaveNoCeiling) {
  struct Case {
    int hp, change, expected;
  } cases[] = {{50, -60, 0}, {50, 10, 60}, {50, -50, 0}, {0, -1, 0}, {5, 0, 5}};
  for (const Case& c : cases) {
    // Sets the starting value for each case, so the result of one does not run into the next. The
    // pair 50 and -60 would give -10 and stops at 0, while 50 and 10 gives 60, above the first-run
    // value of 50.
    m.setHP(c.hp);
    m.calcHP(c.change);
    EXPECT_EQ(m.getHP(), c.expected) << c.hp << " + " << c.change;
  }
}

// Each number lies outside its list: 0 to 98 for events and items, 0 to 5 for didStartSpeaks, 0 to
// 2 for endings, 0 to 15 for bad endings, and 5 as the last day. Getters and setters both have to
// refuse, and negative numbers count as outside too.
TEST_F(SharedObjectManagerTest, NumbersOutsideTheirListsAreProgrammingErrors) {
  m._ini();
  std::pair<const char*, std::function<void()>> calls[] = {
      {"setEvent(99)", [&] { m.setEvent(99, true); }},
      {"getEventList(-1)", [&] { (void)m.getEventList(-1); }},
      {"setItemInItemList(99)", [&] { m.setItemInItemList(99, true); }},
      {"getUpdateItem(120)", [&] { (void)m.getUpdateItem(120); }},
      {"setDidStartSpeaks(6)", [&] { m.setDidStartSpeaks(6, true); }},
      {"getGettingEnd(3)", [&] { (void)m.getGettingEnd(3); }},
      {"setGettingBadend(16)", [&] { m.setGettingBadend(16, true); }},
      {"setResultInfo(6)",
       [&] {
         m.setResultInfo(6, Array{Value(1), Value(1)});
       }},
      {"getClearDay(-2)", [&] { (void)m.getClearDay(-2); }},
  };
  for (const auto& [name, call] : calls) EXPECT_THROW(call(), rt::ProgrammingError) << name;
  // Checks the wording, which EXPECT_THROW cannot do. The message names the method, the number
  // passed and the allowed range, so a wrong number in a script can be traced from the log line
  // alone.
  try {
    m.setEvent(120, true);
    FAIL() << "no error";
  } catch (const rt::ProgrammingError& e) {
    EXPECT_STREQ(e.what(), "★ERROR: SharedObjectManager.setEvent: event number 120 is outside 0 to 98");
  }
}

TEST_F(SharedObjectManagerTest, ListsOfAnotherKindOrLengthAreRebuiltOrGrown) {
  m._ini();
  // As a record from another version might hold them.
  so.data.set("eventList", Value(Array{Value(true)}));
  // The right kind but too short, so it is grown and not replaced: item 1 keeps its true, and the
  // added numbers up to 98 read as false.
  so.data.set("itemList", Value(BoolList{false, true}));
  so.data.set("dayCount", Value("3"));
  // The stored list held true at 0, but it is a plain array and not a boolean list. It is rebuilt
  // from the first-run values, so the old entry is lost and the answer is false.
  EXPECT_FALSE(m.getEventList(0));
  EXPECT_EQ(at("eventList"), Value(BoolList(99, false)));
  EXPECT_TRUE(m.getItemList(1));
  EXPECT_FALSE(m.getItemList(98));
  EXPECT_EQ(at("itemList").asBoolList().size(), 99u);
  // The text "3" is read as the number 3; a day stored as text does not fall back to 1.
  EXPECT_EQ(m.getDayCount(), 3);
}

TEST_F(SharedObjectManagerTest, TheStateSurvivesARestart) {
  m._ini();
  m.setDayCount(2);
  m.setItemInItemList(12, true);
  m.setSpeakLog("Green", "早上好。");
  m.setGettingBadend(4, true);
  m.setResultInfo(1, Array{Value(70), Value(20)});
  // Built on the reopened store without _ini, so the answers come from the files. The values set
  // above differ from the first-run ones, so a lost key could not pass as a restored one.
  SharedObjectManager after(w.reopen());
  EXPECT_EQ(after.getDayCount(), 2);
  EXPECT_TRUE(after.getItemList(12));
  EXPECT_TRUE(after.getNewItem(12));
  EXPECT_EQ(after.getSpeakLogBody(), TextList{"早上好。"});
  EXPECT_TRUE(after.getGettingBadend(4));
  EXPECT_EQ(after.getResultInfo(1), (Array{Value(70), Value(20)}));
}

// A replay plays on a copy: it reads back what it handed out, but neither the record nor the files
// ever hold it — not even when something outside the replay saves meanwhile — and its end drops it.
TEST_F(SharedObjectManagerTest, AReplayChangesNothingOfTheGameItRunsIn) {
  m._ini();
  m.setItemInItemList(12, true);
  m.setEvent(3, true);
  m.setRoomStatus(4);
  m.setLockStatus(5);
  // Taken before the replay begins, and it includes the save counter.
  const Map before = so.data;
  m.beginReplay();
  EXPECT_TRUE(m.getItemList(12)) << "the replay starts from the game's state";
  m.setItemInItemList(51, true);
  // Takes away an item the game owns. The replay must see it gone while the game still has it, so
  // the copy has to hide the record's value and not just add to it.
  m.setItemInItemList(12, false);
  m.setNewItem(13, true);
  m.setUpdateItem(2, 51);
  m.setEvent(7, true);
  m.increaseRoomStatus();
  m.increaseLockStatus();
  EXPECT_TRUE(m.getItemList(51));
  EXPECT_FALSE(m.getItemList(12));
  EXPECT_TRUE(m.getNewItem(13));
  EXPECT_EQ(m.getUpdateItem(51), 2);
  EXPECT_TRUE(m.getEventList(7));
  EXPECT_EQ(m.getRoomStatus(), 5);
  EXPECT_EQ(m.getLockStatus(), 6);
  // The save counter is one of the compared keys, so this also shows that none of the setters
  // called during the replay saved anything.
  EXPECT_EQ(so.data, before) << "the record holds none of it";
  m.setSpeakLog("沈砚秋", "一句。");  // saves the whole record meanwhile
  EXPECT_THROW(m.beginReplay(), rt::ProgrammingError) << "replays do not nest";
  // Drops the copy, after which the same getters answer from the record again: item 12 is back,
  // item 51 is gone, and the two statuses return from 5 and 6 to 4 and 5.
  m.endReplay();
  EXPECT_FALSE(m.isReplaying());
  EXPECT_FALSE(m.getItemList(51));
  EXPECT_TRUE(m.getItemList(12));
  EXPECT_FALSE(m.getNewItem(13));
  EXPECT_EQ(m.getUpdateItem(51), 0);
  EXPECT_FALSE(m.getEventList(7));
  EXPECT_EQ(m.getRoomStatus(), 4);
  EXPECT_EQ(m.getLockStatus(), 5);
  // The files were last written while the replay was running, by setSpeakLog. Reading them back
  // shows that this save took the game's own state and nothing from the replay's copy.
  SharedObjectManager onDisk(w.reopen());
  EXPECT_FALSE(onDisk.getItemList(51));
  EXPECT_TRUE(onDisk.getItemList(12));
  EXPECT_FALSE(onDisk.getEventList(7));
  EXPECT_EQ(onDisk.getRoomStatus(), 4);
  EXPECT_EQ(onDisk.getSpeakLogBody(), TextList{"一句。"}) << "what lies outside the replay is saved as ever";
}

}  // namespace
}  // namespace qm
