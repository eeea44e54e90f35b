// Whole runs of the shipped story by the autoplay, from a fresh save, through the taps a player
// makes: both endings, every bad end, a lost night and a quit in the middle of a day, and random
// play that never gets stuck and plays the same way twice from the same seed.
#include <gmock/gmock.h>

#include <functional>

#include "../common/GameWorld.h"
#include "autoplay/Autoplayer.h"
#include "runtime/render/ArtLibrary.h"
#include "scenecontrol/SceneController.h"
#include "store/SharedObjectManager.h"
#include "story/StoryCoverage.h"

namespace qm::test {
namespace {

using Kind = AutoplayGoal::Kind;

std::shared_ptr<const nlohmann::json> shippedStory() {
  static std::shared_ptr<const nlohmann::json> story = [] {
    std::shared_ptr<const nlohmann::json> s;
    rt::Status st = StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/" + StoryFile::DEFAULT_PATH, s);
    EXPECT_TRUE(st.ok()) << st.message();
    return s;
  }();
  return story;
}

// A root on the shipped story with the shipped art (taps meet the pictures' opaque pixels).
struct Game {
  GameWorld w;
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  std::vector<std::string> scenes;  // every scene started, in order

  explicit Game(std::shared_ptr<const nlohmann::json> story = shippedStory()) {
    w.library.setImageProvider(&art);
    w.story = std::move(story);
    w.restart();
  }
  SharedObjectManager& so() { return *w.main->soManager; }
  Pro& pro() { return *w.main->pro; }
  SessionState& session() { return w.main->session; }
  std::string scene() { return w.main->sceneController->getStartClass(); }

  // Frames until the run ends, `limit` frames pass or `stop` says so; returns the last step.
  Autoplayer::Step play(Autoplayer& a, long limit, const std::function<bool()>& stop = {}) {
    Autoplayer::Step step = Autoplayer::Step::Continue;
    for (long i = 0; i < limit && step == Autoplayer::Step::Continue; ++i) {
      step = a.beforeFrame(w.stage());
      if (std::string s = scene(); !s.empty() && (scenes.empty() || scenes.back() != s)) scenes.push_back(s);
      if (stop && stop()) break;
      w.tick();
    }
    return step;
  }
  std::vector<bool> items(int day) {
    std::vector<bool> held;
    for (int n = 10 * (day - 1) + 1; n <= 10 * day; ++n) held.push_back(so().getItemList(n));
    return held;
  }
};

AutoplaySettings settings(AutoplaySettings::Mode mode, std::vector<AutoplayGoal> targets = {}, std::string until = {},
                          uint32_t seed = 1) {
  AutoplaySettings s;
  s.mode = mode;
  s.targets = std::move(targets);
  s.untilScene = std::move(until);
  s.seed = seed;
  return s;
}

constexpr long kWholeGame = 200'000;  // frames: several times what a whole run takes
using Mode = AutoplaySettings::Mode;

TEST(AutoplayRun, BestFindsEverythingAndReachesTheEndingWithThePhone) {
  Game g;
  Autoplayer a(settings(Mode::Best));
  ASSERT_EQ(g.play(a, kWholeGame), Autoplayer::Step::Finished) << a.report();
  EXPECT_THAT(a.reached(), ::testing::ElementsAre(AutoplayGoal{Kind::Ending, 2}));
  EXPECT_THAT(a.report(), ::testing::StartsWith("autoplay: reached ending 2 (best, seed 1): "));
  EXPECT_TRUE(g.so().getGettingEnd(2));
  EXPECT_FALSE(g.so().getGettingEnd(1));
  for (int day = 1; day <= 5; ++day) EXPECT_TRUE(g.so().getClearDay(day)) << "day " << day;
  // Every night won: no bad end on the way, and no opening played twice.
  for (int n = 1; n <= 15; ++n) EXPECT_FALSE(g.so().getGettingBadend(n)) << n;
  EXPECT_EQ(std::count(g.scenes.begin(), g.scenes.end(), "OPScene"), 1);
}

// One run for all of them: a lost night comes back to the same day, so each night is lost on its
// three end numbers in turn before it is won; then ending 1, without 白若溪's phone.
TEST(AutoplayRun, EveryBadEndThenTheEndingWithoutThePhone) {
  Game g;
  std::vector<AutoplayGoal> targets;
  for (int n = 1; n <= 15; ++n) targets.push_back({Kind::Badend, n});
  targets.push_back({Kind::Ending, 1});
  Autoplayer a(settings(Mode::Best, targets));
  bool heldPhone = false;
  ASSERT_EQ(g.play(a, 2 * kWholeGame, [&] { return heldPhone |= g.so().getItemList(44), false; }),
            Autoplayer::Step::Finished)
      << a.report();
  EXPECT_EQ(a.reached(), targets);
  for (int n = 1; n <= 15; ++n) EXPECT_TRUE(g.so().getGettingBadend(n)) << n;
  EXPECT_TRUE(g.so().getGettingEnd(1));
  EXPECT_FALSE(g.so().getGettingEnd(2));
  EXPECT_FALSE(heldPhone);
}

// Curious hears what best leaves unheard — each day's word on ending the research empty-handed, every
// answer of the first night's first question, each of its item questions' reply to a wrong item —
// and still reaches an ending. Both play the tagged story, as a coverage run.
TEST(AutoplayRun, CuriousHearsWhatBestLeavesUnheardAndStillReachesAnEnding) {
  auto tagged = std::make_shared<const nlohmann::json>(StoryCoverage::tagged(*shippedStory()));
  const nlohmann::json& story = *tagged;
  auto reached = [&](Mode mode) {
    StoryCoverage record;
    Game g(tagged);
    Autoplayer a(settings(mode));
    EXPECT_EQ(g.play(a, 4 * kWholeGame), Autoplayer::Step::Finished) << a.report();
    EXPECT_EQ(a.reached().empty() ? Kind::Badend : a.reached().back().kind, Kind::Ending) << a.report();
    return record.paths();
  };
  std::set<std::string> best = reached(Mode::Best), curious = reached(Mode::Curious);
  std::vector<std::string> onlyCurious;
  for (int day = 1; day <= 5; ++day) onlyCurious.push_back("/Research/" + std::to_string(day) + "/NoItem/1");
  const nlohmann::json& battle = story["Round"][1]["Battle"];
  size_t answers = 0, wrongItems = 0;
  for (size_t i = 0; i < battle.size(); ++i) {
    std::string at = "/Round/1/Battle/" + std::to_string(i);
    if (battle[i]["ID"] == "CR" && answers++ == 0)
      for (size_t k = 1; k < battle[i]["Choices"].size(); ++k)
        onlyCurious.push_back(at + "/Choices/" + std::to_string(k) + "/After/0");
    if (battle[i]["ID"] == "UI" && battle[i].contains("Excepting")) {
      ++wrongItems;
      onlyCurious.push_back(at + "/Excepting/0");
    }
  }
  ASSERT_GT(answers, 0u);
  ASSERT_GT(wrongItems, 0u);
  int bestHeard = 0;
  for (const std::string& at : onlyCurious) {
    EXPECT_TRUE(curious.count(at)) << at;
    bestHeard += int(best.count(at));
  }
  // Best gives one answer of the question, never a wrong item, and never ends the research early.
  EXPECT_EQ(bestHeard, 1);
}

TEST(AutoplayRun, ALostNightLeadsBackToTheSameDaysResearchWithItsItems) {
  Game g;
  Autoplayer a(settings(Mode::Best, {{Kind::Badend, 5}}, "ResearchScene"));
  std::vector<bool> atNight;
  auto night = [&] {
    if (atNight.empty() && g.scene() == "RoundScene" && g.session().timeOfDay == TimeStatus::NIGHT &&
        g.so().getDayCount() == 2)
      atNight = g.items(2);
    return false;
  };
  ASSERT_EQ(g.play(a, kWholeGame, night), Autoplayer::Step::Finished) << a.report();
  EXPECT_TRUE(g.so().getGettingBadend(5));
  EXPECT_EQ(g.scene(), "ResearchScene");
  EXPECT_EQ(g.so().getDayCount(), 2);
  EXPECT_EQ(g.so().getTimeStatus(), TimeStatus::DAY_TIME);
  ASSERT_FALSE(atNight.empty());
  EXPECT_EQ(g.items(2), atNight);
  EXPECT_THAT(g.scenes, ::testing::IsSupersetOf({"ENDScene", "GameoverScene"}));
}

TEST(AutoplayRun, QuittingInTheMiddleOfADayResumesThere) {
  Game g;
  Autoplayer first(settings(Mode::Best));
  auto midDay2 = [&] {
    std::vector<bool> held = g.items(2);
    return g.so().getDayCount() == 2 && std::count(held.begin(), held.end(), true) >= 3 && g.scene() == "RoomScene";
  };
  ASSERT_EQ(g.play(first, kWholeGame, midDay2), Autoplayer::Step::Continue) << first.report();
  ASSERT_TRUE(midDay2()) << "never reached the middle of day 2";
  std::vector<bool> held = g.items(2);
  int rows = g.so().getRoomStatus();
  // The player closes the game; it starts again on the same save.
  g.w.stage().dispatchLifecycle(rt::Event::EXITING);
  g.w.restart();
  g.scenes.clear();
  Autoplayer again(settings(Mode::Best, {}, "ResearchScene"));
  ASSERT_EQ(g.play(again, 5000), Autoplayer::Step::Finished) << again.report();
  EXPECT_THAT(g.scenes, ::testing::ElementsAre("TitleScene", "ResearchScene"));
  EXPECT_EQ(g.so().getDayCount(), 2);
  EXPECT_EQ(g.items(2), held);
  EXPECT_EQ(g.so().getRoomStatus(), rows);
}

TEST(AutoplayRun, WorstLosesTheFirstNight) {
  Game g;
  Autoplayer a(settings(Mode::Worst));
  ASSERT_EQ(g.play(a, kWholeGame), Autoplayer::Step::Finished) << a.report();
  ASSERT_EQ(a.reached().size(), 1u);
  EXPECT_EQ(a.reached()[0].kind, Kind::Badend);
  EXPECT_EQ(a.reached()[0].day(), 1);
}

// Random play for a stretch of each seed: it may lose nights and wander, but it always finds
// something to tap; and the same seed plays the same game.
TEST(AutoplayRun, RandomPlayNeverGetsStuckAndRepeatsWithItsSeed) {
  constexpr long kStretch = 15'000;
  std::map<uint32_t, std::string> saves;
  for (uint32_t seed : {1u, 2u, 3u, 1u}) {
    Game g;
    Autoplayer a(settings(Mode::Random, {}, {}, seed));
    Autoplayer::Step step = g.play(a, kStretch);
    EXPECT_NE(step, Autoplayer::Step::Failed) << "seed " << seed << ": " << a.report();
    std::string save = MyFileObject::getLocal("rilo").toJson();
    if (saves.count(seed)) {
      EXPECT_EQ(save, saves[seed]) << "seed " << seed << " played differently the second time";
    }
    saves[seed] = save;
  }
  EXPECT_NE(saves[1], saves[2]);
}

// Every mode reaches every target (a few bad ends of the first two days here; the endings and every bad
// end are reached by best above): on the way the other nights are won, and the target's night is
// lost on its end number, whatever the mode answers elsewhere.
struct ModeAndTarget {
  Mode mode;
  AutoplayGoal target;
};
void PrintTo(const ModeAndTarget& m, std::ostream* os) {
  *os << AutoplaySettings::modeName(m.mode) << ", " << m.target.text();
}
struct AutoplayTargets : ::testing::TestWithParam<ModeAndTarget> {};

TEST_P(AutoplayTargets, EachModeReachesTheTarget) {
  Game g;
  Autoplayer a(settings(GetParam().mode, {GetParam().target}));
  ASSERT_EQ(g.play(a, kWholeGame), Autoplayer::Step::Finished) << a.report();
  EXPECT_EQ(a.reached().back(), GetParam().target) << a.report();
  const AutoplayGoal& t = GetParam().target;
  EXPECT_TRUE(t.kind == Kind::Badend ? g.so().getGettingBadend(t.number) : g.so().getGettingEnd(t.number));
}

std::vector<ModeAndTarget> modesAndTargets() {
  std::vector<ModeAndTarget> out;
  for (Mode m : {Mode::Best, Mode::Worst, Mode::Random})
    for (AutoplayGoal t : {AutoplayGoal{Kind::Badend, 1}, AutoplayGoal{Kind::Badend, 3}, AutoplayGoal{Kind::Badend, 5}})
      out.push_back({m, t});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoplayTargets, ::testing::ValuesIn(modesAndTargets()),
                         [](const ::testing::TestParamInfo<ModeAndTarget>& i) {
                           std::string name = i.param.target.text();
                           for (char& c : name)
                             if (c == ' ' || c == '=') c = '_';
                           return std::string(AutoplaySettings::modeName(i.param.mode)) + "_" + name;
                         });

}  // namespace
}  // namespace qm::test
