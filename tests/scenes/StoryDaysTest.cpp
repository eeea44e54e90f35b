// The shipped story's days, played through taps as a player plays them: the day's chain of events
// walked room by room from its first row, every item of the day found, and the night won with the
// answers the day's clues give. (Every talk at every row is played by the shipped-story tests.) A story
// that passes the checker can still strand a player (an event that tests the wrong event, an item
// in a room with nothing to examine, a night that asks for an item nobody could find); this is where
// that shows.
#include <gmock/gmock.h>

#include <fstream>

#include "../common/TempDir.h"
#include "HouseWorld.h"
#include "scenes/room/RoomScene.h"
#include "scenes/round/RoundScene.h"
#include "story/ChoiceView.h"
#include "views/ItemDetailView.h"
#include "views/UseItemView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

constexpr int DOOR = -1;  // the locked room's door talk, which starts by itself
constexpr int CHARA = 0;  // the character standing in the room

// One talk of the day: where, what is tapped, the room choice taken (1–3), and what it must leave
// behind: the event it sets (0: none) and the items then held.
struct Step {
  int floor, room, target;
  int choice = 1;
  int event = 0;
  std::vector<int> items = {};
};

struct Answer {
  enum Kind { Choice, Item } kind;
  int n;
};
Answer pick(int k) { return {Answer::Choice, k}; }
Answer item(int n) { return {Answer::Item, n}; }

struct Day {
  int day, firstRow;
  std::vector<Step> steps;
  std::vector<std::pair<int, int>> versions;  // (item, stage) the day's talks leave
  std::vector<Answer> night;                  // the right answers, question by question
};

const std::vector<Day>& days() {
  static const std::vector<Day> table = {
      {2,
       4,
       {
           {1, 1, 1, 1, 11, {11}},      // the slipper in the laundry basket
           {1, 1, 2, 1, 0, {17}},       // the raincoat
           {1, 2, 1, 1, 0, {}},         // the kettle: not yet (event 12 not set)
           {1, 2, 2, 1, 0, {14}},       // the candle box
           {1, 2, 3, 1, 0, {19}},       // the clock
           {1, 4, 1, 1, 0, {12}},       // the shoe cabinet
           {1, 4, 3, 1, 0, {20}},       // the key board
           {3, 4, CHARA, 1, 0, {13}},   // 顾清澜's sketch
           {2, 4, CHARA, 1, 12, {18}},  // 沈砚秋 orders the slippers
           {1, 2, 1, 2, 0, {}},         // the kettle, and the player thinks better of it
           {1, 2, 1, 1, 13, {}},        // the kettle: the wax comes off
           {2, 2, CHARA, 1, 14, {}},    // 唐小棠 runs off
           {1, 3, DOOR, 1, 0, {}},      // she cries behind the toilet door
           {3, 1, CHARA, 1, 15, {15}},  // 叶知夏's notes
           {3, 1, CHARA, 1, 16, {}},    // 叶知夏 goes down to 唐小棠
           {3, 1, 3, 1, 0, {16}},       // the pill bottle, with the room empty
           {1, 3, DOOR, 1, 0, {}},      // both behind the door now
       },
       {{11, 2}},  // the slipper washed
       {item(12), pick(1), item(11), pick(1), item(16)}},
      {3,
       11,
       {
           {2, 3, DOOR, 1, 0, {}},          // 沈砚秋: not your turn yet
           {1, 3, 1, 1, 21, {21}},          // the cistern
           {1, 3, 3, 1, 0, {30}},           // the burnt envelope
           {2, 3, DOOR, 1, 22, {}},         // called in
           {2, 3, CHARA, 1, 0, {}},         // the questioning
           {2, 4, 1, 1, 0, {22}},           // the laptop; the letter deleted and restored
           {2, 4, 2, 1, 0, {23}},           // the committee's email
           {2, 4, 3, 1, 23, {24}},          // 顾清澜's letter; she runs to the bath
           {2, 2, DOOR, 1, 0, {}},          // 唐小棠 will not open yet
           {1, 1, DOOR, 1, 24, {}},         // the letter slid under the bath door
           {2, 2, DOOR, 1, 25, {}},         // the promise
           {2, 2, CHARA, 1, 26, {25, 26}},  // the lower half and the flashlight
           {3, 1, CHARA, 1, 0, {}},         // 叶知夏 and the back door
           {3, 4, 4, 1, 0, {29}},           // the earphones
           {3, 4, CHARA, 1, 27, {27, 28}},  // 陆明远 goes to 唐小棠, the thread and the key left
           {2, 2, DOOR, 1, 0, {}},          // the two behind her door
       },
       {},
       {item(28), pick(1), pick(1), item(25), pick(1), item(30)}},
  };
  return table;
}

struct StoryDaysTest : HouseWorld, ::testing::Test {
  TempDir dir{"qm_story_days_"};
  StoryDaysTest() {
    // The meeting's magnifying glass is drawn with the item pictures; until it is, a plain card.
    if (!w.library.find("ItemLGlass")) {
      std::string file = dir.path() + "/glass.json";
      json card = {{"children", {{{"shape", {{{"roundRect", {0, 0, 300, 380, 10}}, {"fill", "#e8dcc0"}}}}}}}};
      std::ofstream(file) << json{{"symbols", {{"ItemLGlass", card}}}}.dump();
      rt::Status loaded = w.library.loadFile(file);
      EXPECT_TRUE(loaded.ok()) << loaded.message();
    }
    std::shared_ptr<const json> shipped;
    rt::Status st = StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/TextFile/FirstDay.json", shipped);
    EXPECT_TRUE(st.ok()) << st.message();
    story = *shipped;
    useStory();
  }
  RoomScene& room() { return *static_cast<RoomScene*>(sc().getStartScene()); }
  RoundScene& round() { return *static_cast<RoundScene*>(sc().getStartScene()); }

  bool tapSoon(rt::DisplayObject& obj, int limit = 400) { return w.tapSoon(obj, limit); }
  RoomScene& open(int floor, int r) {
    session().floor = floor;
    session().room = r;
    return enter<RoomScene>("RoomScene");
  }
  // Plays the talk on show to its end as a player would: lines tapped on, the room choice taken,
  // the item-found and status-change popups closed. Returns the number of lines tapped through.
  int playTalk(int choice, const std::string& shotName = "") {
    int lines = 0;
    for (int i = 0; i < 400; ++i) {
      if (sc().changing() || sc().getStartClass() != "RoomScene") return lines;
      RoomScene& r = room();
      if (r.child("choiceView").visible()) {
        w.tick(40);
        EXPECT_TRUE(tapSoon(r.child("choiceView.choice" + std::to_string(choice) + ".choiceImage.cellBack")));
        w.tick(50);
        continue;
      }
      if (r.child("getKeyPop").visible()) {
        EXPECT_TRUE(tapSoon(r.child("getKeyPop.getKeyView.closeButton")));
        w.tick(20);
        return lines;
      }
      if (r.child("processPop").visible()) {
        EXPECT_TRUE(tapSoon(r.child("processPop.processView.closeButton")));
        for (int k = 0; k < 100 && !sc().changing(); ++k) w.tick();
        return lines;
      }
      if (r.speakFrame().visible()) {
        if (lines == 1 && !shotName.empty()) {  // the talk's second line, written out, to look at
          w.tick(8);
          r.speakFrame().speakTextWrite->textAllWrite();
          shot(shotName);
        }
        next(r.speakFrame());
        ++lines;
        continue;
      }
      if (r.child("backResearchButton").visible() && !r.child("noTouchView").visible()) return lines;
      w.tick();
    }
    ADD_FAILURE() << "the talk never ended";
    return lines;
  }
  int play(const Step& s, const std::string& shotName = "") {
    RoomScene& r = open(s.floor, s.room);
    if (s.target == DOOR) {
      EXPECT_TRUE(r.isLocked) << "the door is locked";
    } else {
      EXPECT_FALSE(r.isLocked) << "the door is open";
      std::string what = s.target == CHARA ? "chara" : "item" + std::to_string(s.target);
      rt::DisplayObject* o = r.backImage().getChildByName(what);
      if (!o || !tap(*o)) {
        ADD_FAILURE() << what << " cannot be tapped";
        return 0;
      }
    }
    return playTalk(s.choice, shotName);
  }
  // The day as it was before any of its talks: its first row, none of its events or items.
  void resetDay(const Day& d) {
    setDay(d.day, d.firstRow);
    for (int n = 10 * d.day - 9; n <= 10 * d.day; ++n) {
      so().setEvent(n, false);
      so().setItemInItemList(n, false);
    }
    so().setUpdateItem(0, 11);
  }
  std::vector<int> answered;  // the meter's change at each answer of the last night played
  // The night, with `answers`, as far as the meeting's end.
  void playNight(int day, const std::vector<Answer>& answers) {
    answered.clear();
    so().setDidStartSpeaks(day, true);
    session().timeOfDay = TimeStatus::NIGHT;
    sc().toScene(MeetingRequest{});
    w.untilStarted("RoundScene");
    auto asking = [&] { return round().speakFrame().textID == "CR" || round().speakFrame().textID == "UI"; };
    auto untilQuestion = [&] {
      for (int i = 0; i < 200 && round().isAutoSpeak && !asking(); ++i) {
        w.tick(8);
        round().speakFrame().speakTextWrite->textAllWrite();
        ASSERT_TRUE(tapSoon(round().speakFrame().tapTarget()));
      }
    };
    for (const Answer& a : answers) {
      untilQuestion();
      ASSERT_TRUE(asking()) << "the night asks fewer questions than it has answers";
      int before = round().suspicionValue;
      w.tick(30);
      shot("night" + std::to_string(day) + "_q" + std::to_string(answered.size() + 1));
      if (a.kind == Answer::Item) {
        ASSERT_EQ(round().speakFrame().textID, "UI");
        auto& grid = round().child<UseItemView>("useItemPop.useItemView");
        ASSERT_TRUE(tapSoon(grid.child("item" + std::to_string(a.n - 10 * (day - 1)))));
        ASSERT_TRUE(tapSoon(round().child<ItemDetailView>("itemDetailPop.itemDetailView").child("decideButton")));
        for (int i = 0; i < 100 && round().speakFrame().textID == "UI"; ++i) w.tick();
      } else {
        ASSERT_EQ(round().speakFrame().textID, "CR");
        ASSERT_TRUE(tapSoon(
            round().child<ChoiceView>("choiceView").child("choice" + std::to_string(a.n) + ".choiceImage.cellBack")));
        for (int i = 0; i < 100 && round().speakFrame().textID == "CR"; ++i) w.tick();
      }
      answered.push_back(round().suspicionValue - before);
    }
    untilQuestion();
    ASSERT_FALSE(round().isAutoSpeak) << "the night asks more questions than it has answers";
  }
};

TEST_F(StoryDaysTest, EachDaysChainRunsThroughItsRowsAndFindsTheDaysItems) {
  for (const Day& d : days()) {
    SCOPED_TRACE("day " + std::to_string(d.day));
    resetDay(d);
    int events = 0;
    for (const Step& s : d.steps) {
      SCOPED_TRACE("floor " + std::to_string(s.floor) + " room " + std::to_string(s.room) + " target " +
                   std::to_string(s.target));
      if (s.event) {
        ASSERT_FALSE(so().getEventList(s.event)) << "event " << s.event << " set before its talk";
      }
      EXPECT_GT(play(s, "day" + std::to_string(d.day) + "_step" + std::to_string(&s - d.steps.data() + 1)), 0)
          << "the talk shows at least one line";
      if (s.event) {
        EXPECT_TRUE(so().getEventList(s.event)) << "event " << s.event;
        ++events;
      }
      EXPECT_EQ(so().getRoomStatus(), d.firstRow + events) << "one row per event, whatever else was set";
      EXPECT_EQ(so().getLockStatus(), d.firstRow + events);
      for (int n : s.items) EXPECT_TRUE(so().getItemList(n)) << "item " << n;
    }
    for (int n = 10 * d.day - 9; n <= 10 * d.day; ++n) {
      EXPECT_TRUE(so().getItemList(n)) << "item " << n;
    }
    for (auto [n, stage] : d.versions) EXPECT_EQ(so().getUpdateItem(n), stage) << "item " << n;
  }
}

TEST_F(StoryDaysTest, EachNightIsWonWithTheAnswersTheDaysCluesGive) {
  for (const Day& d : days()) {
    SCOPED_TRACE("day " + std::to_string(d.day));
    setDay(d.day, d.firstRow);
    for (int n = 10 * d.day - 9; n <= 10 * d.day; ++n) so().setItemInItemList(n, true);
    so().setUpdateItem(2, 11);
    playNight(d.day, d.night);
    EXPECT_FALSE(session().suspicionFull);
    EXPECT_EQ(round().badChoiceCount, 0);
    for (size_t q = 0; q < answered.size(); ++q) EXPECT_LE(answered[q], 0) << "question " << q + 1;
  }
}

// Day 2's slipper question asks for the slipper as it is: washed, the night goes on; still waxed,
// every answer loses it, with the day's third bad end.
TEST_F(StoryDaysTest, DayTwosUnwashedSlipperLosesTheNight) {
  setDay(2, 10);
  for (int n = 11; n <= 20; ++n) so().setItemInItemList(n, true);
  so().setUpdateItem(0, 11);
  playNight(2, {item(12), pick(1), item(11), pick(1)});
  EXPECT_TRUE(session().suspicionFull);
  EXPECT_TRUE(round().isGameover);
  w.untilStarted("ENDScene");
  EXPECT_TRUE(so().getGettingBadend(6));
}

}  // namespace
}  // namespace qm::test
