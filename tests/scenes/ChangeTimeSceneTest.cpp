/*
 * Drives the night-to-morning screen, the header and the game-over screen inside a running game,
 * and checks what a player sees and can tap. The scene tests share one pattern: request a scene,
 * wait until it has started, advance it frame by frame, then tap and wait for the next. The header
 * tests need no scene and call the header directly after setting the day.
 */
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputScript.h"
#include "runtime/render/ArtLibrary.h"
#include "scenes/shared/Header.h"
#include "scenes/timechange/ChangeTimeScene.h"

namespace qm::test {
namespace {

// GoogleTest builds a new fixture for each test, so a day or time set in one does not reach the
// next.
struct TimeTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  TimeTest() { w.library.setImageProvider(&art); }  // the night drawn, as its shot shows it
  SceneController& sc() { return *w.main->sceneController; }
  void untilStarted(const std::string& type) { w.untilStarted(type); }
  bool tap(rt::DisplayObject& obj) { return w.tap(obj); }
};

TEST_F(TimeTest, TheNextDayWaitsForTheEndOfTheNight) {
  sc().toScene("ChangeTimeScene");
  untilStarted("ChangeTimeScene");
  auto& scene = *sc().getStartScene();
  EXPECT_DOUBLE_EQ(scene.child("sunrizeAnime").y(), 480) << "no ad: the night stands at the centre";
  EXPECT_FALSE(scene.child("adBack").visible());
  auto& next = scene.child("nextButton");
  EXPECT_FALSE(tap(next)) << "hidden until frame 79";
  // Stopping at 76 ticks and then adding one pins the reveal to a single frame: a button coming a
  // tick early or late fails one of the checks.
  w.tick(76);
  EXPECT_FALSE(next.visible());
  w.tick(1);
  EXPECT_TRUE(next.visible());
  EXPECT_TRUE(scene.child("finishTitle").visible());
  EXPECT_FALSE(scene.child("startTitle").visible());
  EXPECT_EQ(w.main->soundMaster->mySoundManager.se("finishResearch")->playFlg, 1);
  w.shot("night_morning");
  ASSERT_TRUE(tap(next));
  untilStarted("RoundScene");
}

TEST_F(TimeTest, TheHeaderShowsTheDayItsGoalAndTheDaysLeft) {
  auto header = w.library.create<Header>("Header");
  // One header serves all three days, so each call must replace the previous day's text. Day 4
  // gives 5 - 4 = 1 day left and frame 4; day 5 gives 0.
  for (int day : {1, 4, 5}) {
    w.main->soManager->setDayCount(day);
    header->setHeaderInfo();
    EXPECT_EQ(header->child<rt::TextField>("dayAndTime.timeText").text(), "还剩 " + std::to_string(5 - day) + " 天");
    EXPECT_EQ(header->child<rt::MovieClip>("dayAndTime.daysCountTitle").currentFrame(), day);
    EXPECT_EQ(header->child<rt::TextField>("dayAndTime.titleText").text(), w.main->pro->dayTitleText[size_t(day)])
        << "the goal shows whole at once";
    EXPECT_FALSE(header->titleTextWrite->isStart());
  }
  EXPECT_FALSE(header->child("myAppButton").visible()) << "without a server the app-wall button could open nothing";
}

TEST(HeaderAppButton, ShowsOnlyWhenAServerCanFillTheWall) {
  // Needs its own world, since the fixture's is built without a server argument.
  GameWorld online({}, "", "127.0.0.1:9");
  auto header = online.library.create<Header>("Header");
  header->setHeaderInfo();
  EXPECT_TRUE(header->child("myAppButton").visible());
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(TimeTest, GameOverLeadsBackToTheSameDaysInvestigation) {
  // Day 3 at night differs from both a first day and daytime, so the final checks can tell a kept
  // day from a restarted game.
  w.main->soManager->setDayCount(3);
  w.main->soManager->setTimeStatus(TimeStatus::NIGHT);
  sc().toScene("GameoverScene");
  untilStarted("GameoverScene");
  auto& scene = *sc().getStartScene();
  EXPECT_DOUBLE_EQ(scene.child("gameoverAnime.titleLogo").y(), 480 - 140) << "no ad: the logo moves";
  EXPECT_FALSE(scene.child("gameoverAnime.adBack").visible());
  EXPECT_FALSE(tap(scene.child("gameoverAnime.backResearchButton"))) << "untouchable during the animation";
  w.tick(100);
  ASSERT_TRUE(tap(scene.child("gameoverAnime.backResearchButton")));
  untilStarted("ResearchScene");
  EXPECT_EQ(w.main->soManager->getDayCount(), 3);
  EXPECT_EQ(w.main->so->data["timeStatus"].asText(), TimeStatus::DAY_TIME);
}

}  // namespace
}  // namespace qm::test
