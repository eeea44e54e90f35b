// The shipped story played through taps, day by day: every room talk the house offers at each row of
// the day, and the night's meeting with the best answers and with a losing answer for each end
// number. A lint-clean story can still trip the engine (a background, a hook or a picture that does
// not exist, a talk with no way out); these runs meet what a player would meet.
#include <gmock/gmock.h>

#include <map>

#include "../scenes/HouseWorld.h"
#include "autoplay/AnswerPicker.h"
#include "runtime/system/DebugLog.h"
#include "scenes/research/ResearchScene.h"
#include "scenes/room/RoomScene.h"
#include "scenes/round/RoundScene.h"
#include "story/ChoiceView.h"
#include "views/ItemDetailView.h"
#include "views/UseItemView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// The rows each day plays on and its chain of events (docs/story-plan.md): row = first row + the
// number of the day's events set, in order.
struct Day {
  int first, last;
};
const std::map<int, Day> kDays = {{1, {0, 3}}, {2, {4, 10}}, {3, {11, 18}}, {4, {19, 25}}, {5, {26, 35}}};

struct ShippedStory : HouseWorld, ::testing::Test {
  std::vector<std::string> log;
  rt::DebugLog::Sink old;

  void SetUp() override {
    std::shared_ptr<const json> s;
    rt::Status st = StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/" + StoryFile::DEFAULT_PATH, s);
    ASSERT_TRUE(st.ok()) << st.message();
    story = *s;
    useStory();
    old = rt::DebugLog::setSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override { rt::DebugLog::setSink(old); }

  // The row `row` of `day` as a player reaches it: the events before it set, the day's items as given.
  void reach(int day, int row, bool holdAll) {
    setDay(day, row);
    int first = 10 * (day - 1) + 1, done = row - kDays.at(day).first;
    for (int k = 0; k < 10; ++k) {
      if (so().getEventList(first + k) != (k < done)) so().setEvent(first + k, k < done);
      if (so().getItemList(first + k) != holdAll) so().setItemInItemList(first + k, holdAll);
    }
    // An item in stages ("11_1", "11_2", …) is held as the day's talks leave it: at its last stage.
    for (const auto& [key, value] : story["Items"].items()) {
      size_t bar = key.find('_');
      if (bar == std::string::npos) continue;
      int n = std::stoi(key.substr(0, bar)), stage = std::stoi(key.substr(bar + 1));
      if (n >= first && n < first + 10 && stage > (holdAll ? so().getUpdateItem(n) : -1))
        so().setUpdateItem(holdAll ? stage : 0, n);
    }
  }
  bool tapSoon(rt::DisplayObject& obj, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (obj.visible() && w.tap(obj)) return true;
      w.tick();
    }
    return false;
  }
  RoomScene& room() { return *static_cast<RoomScene*>(sc().getStartScene()); }
  RoundScene& round() { return *static_cast<RoundScene*>(sc().getStartScene()); }
  bool shown(RoomScene& r, const char* path) { return r.child(path).visible(); }

  // Taps through the room talk on show, answering choices with their first answer and closing the
  // popups, until the room is idle again or left. Returns what stopped it.
  std::string playRoomTalk(const std::string& where) {
    for (int step = 0; step < 300; ++step) {
      if (sc().changing() || sc().getStartClass() != "RoomScene") return "left";
      RoomScene& r = room();
      if (shown(r, "processPop")) {
        if (!tapSoon(r.child("processPop.processView.closeButton"))) return "status popup never closes";
        w.tick(30);
        return "left";
      }
      if (shown(r, "getKeyPop")) {
        if (!tapSoon(r.child("getKeyPop.getKeyView.closeButton"))) return "item popup never closes";
        w.tick(12);
        continue;
      }
      if (r.speakFrame().textID == "CRM") {  // a question: answered by its first answer, never tapped past
        rt::DisplayObject& cell = r.child("choiceView.choice1.choiceImage.cellBack");
        if (!tapSoon(cell)) {
          rt::Point p;
          std::string why;
          w.stage().findTapPoint(cell, p, why);
          return "the question's answers never take a tap: " + why;
        }
        for (int i = 0; i < 100 && r.speakFrame().textID == "CRM"; ++i) w.tick();
        continue;
      }
      if (r.speakFrame().visible()) {
        w.tick(8);
        r.speakFrame().speakTextWrite->textAllWrite();
        if (!tapSoon(r.speakFrame().tapTarget(), 60)) return "speak frame never takes a tap";
        continue;
      }
      w.tick(4);
      if (!r.speakFrame().visible() && !shown(r, "choiceView") && !shown(r, "getKeyPop") && !shown(r, "processPop") &&
          r.child("backResearchButton").visible())
        return "idle";
    }
    return "no way out of the talk at " + where;
  }

  void openRoom(int floor, int r) {
    sc().toScene(RoomRequest{floor, r});
    w.untilStarted("RoomScene");
    w.tick(20);
  }

  // Every talk of every room on `day` at `row`: door talks, character talks, live spots.
  void playHouse(int day, int row, bool holdAll) {
    for (int floor = 1; floor <= 3; ++floor) {
      for (int r = 1; r <= (floor == 1 ? 5 : 4); ++r) {
        for (int talk = 0; talk <= 4; ++talk) {
          std::string where = "day " + std::to_string(day) + " row " + std::to_string(row) + " F" +
                              std::to_string(floor) + "R" + std::to_string(r) + " talk " + std::to_string(talk) +
                              (holdAll ? " (items held)" : "");
          SCOPED_TRACE(where);
          reach(day, row, holdAll);
          openRoom(floor, r);
          RoomScene& rs = room();
          if (rs.isLocked) {  // the door talk plays by itself
            if (talk == 0) {
              EXPECT_THAT(playRoomTalk(where), testing::AnyOf("left", "idle"));
            }
            break;
          }
          rt::DisplayObject* target = talk == 0 ? rs.backImage().getChildByName("chara")
                                                : rs.backImage().getChildByName("item" + std::to_string(talk));
          if (!target || !target->visible() || !w.tap(*target)) continue;
          EXPECT_THAT(playRoomTalk(where), testing::AnyOf("left", "idle"));
        }
      }
    }
  }

  // The night's meeting of `day`, answering each question with `pick`; returns whether it was won.
  using Pick = std::function<bool(const json& question, RoundScene&)>;
  void startNight(int day) {
    reach(day, kDays.at(day).last, true);
    so().setDidStartSpeaks(day, true);
    session().timeOfDay = TimeStatus::NIGHT;
    sc().toScene(MeetingRequest{});
    w.untilStarted("RoundScene");
  }
  void next(SpeakFrame& f) {
    w.tick(8);
    f.speakTextWrite->textAllWrite();
    ASSERT_TRUE(tapSoon(f.tapTarget(), 400)) << "the speak frame never took a tap";
  }
  void choose(int k) {
    ASSERT_TRUE(tapSoon(round().child("choiceView.choice" + std::to_string(k) + ".choiceImage.cellBack")));
    for (int i = 0; i < 100 && round().speakFrame().textID == "CR"; ++i) w.tick();
  }
  void present(int itemNo) {
    auto& grid = round().child<UseItemView>("useItemPop.useItemView");
    int slot = itemNo - 10 * (grid.dayCount - 1);
    ASSERT_TRUE(tapSoon(grid.child("item" + std::to_string(slot)))) << "slot " << slot;
    ASSERT_TRUE(tapSoon(round().child<ItemDetailView>("itemDetailPop.itemDetailView").child("decideButton")));
    for (int i = 0; i < 100 && round().speakFrame().textID == "UI"; ++i) w.tick();
  }
  // Plays the meeting to its end; `best` answers lowest, else the question with end number `lose`
  // is answered worst and the others best. Returns the end number the meeting was lost on (0: won).
  int playNight(int day, bool best, int lose) {
    startNight(day);
    RoundScene* rs = &round();
    for (int step = 0; step < 400 && rs->isAutoSpeak; ++step) {
      SpeakFrame& f = rs->speakFrame();
      const json& e = f.speakObjects.front();
      if (f.textID == "CR" || f.textID == "UI") {
        bool worst = !best && e.value("EndNo", 0) == lose;
        if (best) w.tick(30), shot("night" + std::to_string(day) + "_" + std::to_string(step));
        if (f.textID == "CR") {
          const json& c = e["Choices"];
          int pick = 1;
          for (int k = 2; k <= 3; ++k)
            if (c[size_t(k)].contains("After") && (worst ? c[size_t(k)]["Value"] > c[size_t(pick)]["Value"]
                                                         : c[size_t(k)]["Value"] < c[size_t(pick)]["Value"]))
              pick = k;
          choose(pick);
        } else {
          int right = 0, wrong = 0;
          // The item the question accepts: an item that gives 温墨 away has a reply too.
          for (int n = 10 * (day - 1) + 1; n <= 10 * day && !right; ++n)
            if (AnswerPicker::accepts(e, n)) right = n;
          for (int n = 10 * (day - 1) + 1; n <= 10 * day && !wrong; ++n)
            if (!e.contains(std::to_string(n))) wrong = n;
          EXPECT_NE(right, 0) << "an item question with no right item of the day: " << e.dump().substr(0, 200);
          present(worst ? wrong : right);
        }
        continue;
      }
      next(f);
    }
    EXPECT_FALSE(rs->isAutoSpeak) << "the meeting never ended";
    return session().suspicionFull ? rs->endNo : 0;
  }
  void expectQuietLog() {
    for (const std::string& line : log)
      EXPECT_THAT(line, testing::Not(testing::AnyOf(testing::HasSubstr("ERROR"), testing::HasSubstr("no picture"),
                                                    testing::HasSubstr("unknown"), testing::HasSubstr("missing"))));
  }
};

// One day of the story: its house row by row, and its meeting.
struct ShippedDay : ShippedStory, ::testing::WithParamInterface<int> {};

TEST_P(ShippedDay, EveryRoomTalkAtEveryRowEndsWithoutTrippingTheEngine) {
  int day = GetParam();
  for (int row = kDays.at(day).first; row <= kDays.at(day).last; ++row)
    for (bool holdAll : {false, true}) playHouse(day, row, holdAll);
  expectQuietLog();
}

// The morning talk in the meeting scene, then the research opening on the map, to a free map.
TEST_P(ShippedDay, TheMorningAndTheResearchOpeningLeadToTheMap) {
  int day = GetParam();
  reach(day, kDays.at(day).first, false);
  so().setDidStartSpeaks(day, false);
  session().timeOfDay = TimeStatus::DAY_TIME;
  sc().toScene(MeetingRequest{});
  w.untilStarted("RoundScene");
  ASSERT_TRUE(tapSoon(round().child("startDayAnime"), 400)) << "the day's title never takes a tap";
  for (int i = 0; i < 200 && sc().getStartClass() == "RoundScene" && !sc().changing(); ++i) next(round().speakFrame());
  w.untilStarted("ResearchScene", 400);
  auto& map = *static_cast<ResearchScene*>(sc().getStartScene());
  int taps = 0;
  for (; taps < 100 && map.speakFrame().visible(); ++taps) next(map.speakFrame());
  EXPECT_LT(taps, 100) << "the research opening never ends";
  EXPECT_GT(taps, 0) << "no research opening played";
  expectQuietLog();
}

INSTANTIATE_TEST_SUITE_P(Days, ShippedDay, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& i) { return "Day" + std::to_string(i.param); });

struct ShippedNight : ShippedStory, ::testing::WithParamInterface<int> {};

TEST_P(ShippedNight, TheMeetingIsWonWithTheBestAnswersAndLostOnEachEndNumber) {
  int day = GetParam();
  EXPECT_EQ(playNight(day, true, 0), 0) << "the best answers lose the meeting";
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE("end number " + std::to_string(k));
    // A wrong item is asked again, so the worst answers to one end number's questions reach 100 there.
    EXPECT_EQ(playNight(day, false, k), k);
  }
  expectQuietLog();
}

// A branching entry replaces everything after it, so one inside an answer or an item's reply, which
// the meeting plays before its remaining lines, must carry the rest of the night in its branches.
// Lists the branches that would drop lines the meeting still has to play.
void findDroppedTails(const json& seq, const std::string& path, bool tail, std::vector<std::string>& out) {
  if (!seq.is_array()) return;
  for (size_t i = 0; i < seq.size(); ++i) {
    const json& e = seq[i];
    if (!e.is_object()) continue;
    std::string p = path + "/" + std::to_string(i), id = e.value("ID", "");
    bool more = i + 1 < seq.size() || tail;
    if (id == "B" || id == "I" || id == "NER" || id == "UIR" || id == "UISR") {
      if (tail) out.push_back(p);
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.value().is_array()) findDroppedTails(it.value(), p + "/" + it.key(), false, out);
      return;
    }
    if (id == "CR" && e.contains("Choices") && e["Choices"].is_array())
      for (size_t k = 1; k < e["Choices"].size(); ++k)
        if (e["Choices"][k].is_object() && e["Choices"][k].contains("After"))
          findDroppedTails(e["Choices"][k]["After"], p + "/Choices/" + std::to_string(k) + "/After", more, out);
    if (id == "UI")
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.value().is_array())  // a wrong item's talk is followed by the question again
          findDroppedTails(it.value(), p + "/" + it.key(), it.key() == "Excepting" || more, out);
  }
}

TEST(ShippedMeetings, NoBranchInAnAnswerDropsTheRestOfTheNight) {
  std::shared_ptr<const json> s;
  ASSERT_TRUE(StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/" + StoryFile::DEFAULT_PATH, s).ok());
  for (int day = 1; day <= 5; ++day) {
    const json& round = (*s)["Round"][size_t(day)];
    std::vector<std::string> dropped;
    findDroppedTails(round["Battle"], "/Round/" + std::to_string(day) + "/Battle", false, dropped);
    for (int k = 1; k <= 3; ++k)
      findDroppedTails(round["Gameover"][size_t(k)], "/Round/" + std::to_string(day) + "/Gameover/" + std::to_string(k),
                       false, dropped);
    EXPECT_THAT(dropped, testing::IsEmpty()) << "night " << day;
  }
  // The check itself: a branch in an answer that the night goes on after is caught.
  json night = json::parse(R"([{"ID": "CR", "Choices": ["c", {"After": [{"ID": "NER", "Need": 1, "Have": []}]}]},
                               {"ID": "T", "Body": "the rest"}])");
  std::vector<std::string> dropped;
  findDroppedTails(night, "", false, dropped);
  EXPECT_THAT(dropped, testing::ElementsAre("/0/Choices/1/After/0"));
}

// The nights written so far; a day joins when its meeting is written to the plan.
INSTANTIATE_TEST_SUITE_P(Days, ShippedNight, ::testing::Values(1, 2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& i) { return "Day" + std::to_string(i.param); });

}  // namespace
}  // namespace qm::test
