/*
 * Drives the title screen with taps, key presses and frame ticks, and checks what the start and
 * reset buttons do, which music plays and what happens to the saved progress. Tests that depend on
 * the saved state write it before the title starts, then run 70 frames, because the buttons ignore
 * touches before frame 61. Start is followed into the scene it leads to. Reset goes through two
 * stacked confirmations, and the second "yes" brings a newly built title that clears the progress.
 */
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/input/InputScript.h"
#include "scenes/title/TitleScene.h"

namespace qm::test {
namespace {

// Each test gets its own game world, so saved values and sounds do not carry over from one test to
// the next. title() casts without a check, so call it only while the started scene is a
// TitleScene.
struct TitleTest : ::testing::Test {
  GameWorld w{{}, QM_BUILD_ASSETS};
  SceneController& sc() { return *w.main->sceneController; }
  TitleScene& title() { return *static_cast<TitleScene*>(sc().getStartScene()); }
  void untilStarted(const std::string& type) { w.untilStarted(type); }
  // The assertions end only this helper, not the test that called it: after a failed tap the test
  // runs on and may report further failures.
  void tap(const std::string& path) {
    auto* obj = title().findPath(path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(w.tap(*obj)) << path;
  }
  rt::DisplayObject& start() { return title().child("titleMC.startButton"); }
};

// The first tap comes after 8 ticks and the check 30 later, 38 in all and still short of frame 61;
// 60 more make 98, well past it.
TEST_F(TitleTest, ButtonsWaitForTheTitleAnimation) {
  untilStarted("TitleScene");
  w.tick(8);  // the cover has uncovered
  EXPECT_FALSE(w.clicks().getClickFlg(&start()));
  tap("titleMC.startButton");
  w.tick(30);
  EXPECT_EQ(sc().getStartClass(), "TitleScene") << "a touch before frame 61 does nothing";
  w.tick(60);
  EXPECT_TRUE(w.clicks().getClickFlg(&start()));
}

TEST_F(TitleTest, AFirstLaunchShowsTheNewGameLookAndStartsTheOpening) {
  untilStarted("TitleScene");
  w.tick(70);
  EXPECT_EQ(title().child<rt::MovieClip>("titleMC.startButton").currentFrame(), 2);
  EXPECT_FALSE(title().child("titleMC.resetButton").visible());
  EXPECT_EQ(w.main->so->data.intOf("pushFlg"), 1) << "the push request is made once";
  tap("titleMC.startButton");
  untilStarted("OPScene");
  EXPECT_FALSE(w.main->soManager->getIsRestart());
}

// Start is followed twice from the same save: with day 1's start talk pending it leads to
// RoundScene, and once that talk is marked done, to ResearchScene.
TEST_F(TitleTest, AGameInProgressResumesWhereItStands) {
  w.main->so->data.set("op", Value(1));
  w.main->soManager->setIsRestart(false);
  untilStarted("TitleScene");
  w.tick(70);
  EXPECT_EQ(title().child<rt::MovieClip>("titleMC.startButton").currentFrame(), 1);
  EXPECT_TRUE(title().child("titleMC.resetButton").visible());
  tap("titleMC.startButton");
  untilStarted("RoundScene");
  w.main->soManager->setDidStartSpeaks(1, true);
  sc().toScene("TitleScene");
  untilStarted("TitleScene");
  w.tick(70);
  tap("titleMC.startButton");
  untilStarted("ResearchScene");
}

// Walks the confirmation stack from one view to two, back to one by "no", then to two again before
// the final "yes".
TEST_F(TitleTest, ResetTakesTwoConfirmations) {
  w.main->so->data.set("op", Value(1));
  w.main->soManager->setIsRestart(false);
  w.main->soManager->setDayCount(3);
  untilStarted("TitleScene");
  w.tick(70);
  PopupView& stack = title().child<PopupView>("popupView");
  tap("titleMC.resetButton");
  w.tick(14);
  tap("resetPop.resetView.yesButton");
  w.tick(14);
  ASSERT_EQ(stack.viewQueue.size(), 2u);
  tap("permitPop.permitView.noButton");
  w.tick(10);
  EXPECT_EQ(stack.viewQueue.size(), 1u) << "no on the second question leaves the first open";
  tap("resetPop.resetView.yesButton");
  w.tick(14);
  // Kept only to compare identity with the title that replaces it; do not use it to reach the old
  // scene after the change.
  IFScene* before = sc().getStartScene();
  tap("permitPop.permitView.yesButton");
  EXPECT_FALSE(sc().is_start) << "a fresh title comes through the covered change";
  untilStarted("TitleScene");
  EXPECT_NE(sc().getStartScene(), before);
  EXPECT_EQ(w.main->soManager->getDayCount(), 1) << "the new title reset the progress";
  EXPECT_EQ(title().child<rt::MovieClip>("titleMC.startButton").currentFrame(), 2);
}

// What the saved state at the title makes of the start button: its look, the reset button, where it leads,
// and whether the progress was reset for a new game.
TEST(TitleStates, TheSavedStateDecidesTheLookAndWhereStartLeads) {
  struct Case {
    const char* state;
    int op, ending;
    bool restart, startTalkDone;
    int look;
    bool resetShown;
    const char* leadsTo;
    int dayAfterStart;  // the saved day was 3: 1 when the progress was reset
  };
  // A reached ending outweighs the rest: the second and third rows have the start talk done and no
  // restart pending, yet they begin a new game and day 3 becomes 1. The last two rows differ only
  // in the start talk, which alone picks the destination.
  const std::vector<Case> cases = {
      {"first launch", 0, 0, true, false, 2, false, "OPScene", 1},
      {"a good ending was reached", 1, 2, false, true, 2, false, "OPScene", 1},
      {"the other ending was reached", 1, 1, false, true, 2, false, "OPScene", 1},
      {"in progress, the day's start talk pending", 1, 0, false, false, 1, true, "RoundScene", 3},
      {"in progress, the start talk done", 1, 0, false, true, 1, true, "ResearchScene", 3},
  };
  for (const Case& c : cases) {
    // A new world for each row keeps the day, ending and click state of one case out of the next.
    GameWorld w{{}, QM_BUILD_ASSETS};
    SharedObjectManager& so = *w.main->soManager;
    w.main->so->data.set("op", Value(c.op));
    so.setIsRestart(c.restart);
    so.setDayCount(3);
    // The talk is marked for day 3 to match the saved day count set just above.
    so.setDidStartSpeaks(3, c.startTalkDone);
    if (c.ending) so.setEnding(c.ending);
    w.untilStarted("TitleScene");
    auto& title = *static_cast<TitleScene*>(w.main->sceneController->getStartScene());
    w.tick(70);
    EXPECT_EQ(title.child<rt::MovieClip>("titleMC.startButton").currentFrame(), c.look) << c.state;
    EXPECT_EQ(title.child("titleMC.resetButton").visible(), c.resetShown) << c.state;
    EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "title") << c.state;
    MySound& click = *w.main->soundMaster->mySoundManager.se("click");
    // The click must be silent beforehand, or the check after the tap would prove nothing.
    ASSERT_EQ(click.playFlg, 0);
    ASSERT_TRUE(w.tap(title.child("titleMC.startButton"))) << c.state;
    EXPECT_EQ(click.playFlg, 1) << c.state << ": start clicks";
    // No frame has run since the tap, so the music must stop in the tap itself and not later, when
    // the scene changes.
    EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "") << c.state << ": leaving stops the title music";
    w.untilStarted(c.leadsTo);
    EXPECT_EQ(so.getDayCount(), c.dayAfterStart) << c.state;
    EXPECT_FALSE(so.getIsRestart()) << c.state << ": no new game is pending any more";
    EXPECT_EQ(so.getEnding(), 0) << c.state << ": the game under way has reached no ending";
  }
}

TEST_F(TitleTest, EveryButtonButTheLastConfirmationClicksAndMusicStopsWhenTheTitleIsBuilt) {
  w.main->so->data.set("op", Value(1));
  w.main->soManager->setIsRestart(false);
  w.main->soundMaster->playBGM("room");
  untilStarted("TitleScene");
  w.tick(70);
  MySoundManager& sounds = w.main->soundMaster->mySoundManager;
  MySound& click = *sounds.se("click");
  struct Step {
    const char* tap;
    bool clicks;
  };
  // The order matters, as each tap needs the view the one before it left on top: open and refuse,
  // open and accept, refuse the second question, accept the first again, then confirm.
  for (Step s : {Step{"titleMC.resetButton", true},
                 {"resetPop.resetView.noButton", true},
                 {"titleMC.resetButton", true},
                 {"resetPop.resetView.yesButton", true},
                 {"permitPop.permitView.noButton", true},
                 {"resetPop.resetView.yesButton", true},
                 {"permitPop.permitView.yesButton", false}}) {
    // Clears the previous step's click; otherwise the last step, which expects 0, would still see
    // it.
    sounds.stopSE("click");
    tap(s.tap);
    EXPECT_EQ(click.playFlg, s.clicks ? 1 : 0) << s.tap;
    // The 14 frames let a confirmation open or close before the next tap. None run after the last
    // step, so the scene change is still at its beginning for the checks below.
    if (s.clicks) w.tick(14);
  }
  // The confirmed reset builds a new title behind the cover; building it stops the music first.
  sounds.playBGM("room");
  // With no target scene yet, the loop below stops on the first frame that has the new title,
  // built but not started. That is the moment to see the music silent, before the start plays
  // "title".
  ASSERT_EQ(sc().targetScene, nullptr);
  while (!sc().targetScene) w.tick();
  EXPECT_EQ(sounds.nowBGM, "") << "the new title stopped the music when it was built";
  untilStarted("TitleScene");
  EXPECT_EQ(sounds.nowBGM, "title");
  sc().addScene("OPScene");
  EXPECT_EQ(sounds.nowBGM, "") << "waiting under another scene stops the title music";
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST_F(TitleTest, EscapeClosesTheTopConfirmation) {
  w.main->so->data.set("op", Value(1));
  w.main->soManager->setIsRestart(false);
  untilStarted("TitleScene");
  w.tick(70);
  PopupView& stack = title().child<PopupView>("popupView");
  tap("titleMC.resetButton");
  w.tick(14);
  ASSERT_EQ(stack.viewQueue.size(), 1u);
  w.stage().keyDown("Escape");
  w.tick(10);
  EXPECT_TRUE(stack.viewQueue.empty());
}

// The keys that go on never erase a game: on either confirmation of a reset, Space and Enter answer "no",
// so that a player pressing on out of habit keeps the saved progress. Only a tap on "yes" resets.
TEST_F(TitleTest, GoOnKeysAnswerNoToAReset) {
  // Each pass writes the save again and asks for a new title, since the pass before ends with the
  // first confirmation still open.
  for (const char* key : {"Enter", "Space"}) {
    SCOPED_TRACE(key);
    w.main->so->data.set("op", Value(1));
    w.main->soManager->setIsRestart(false);
    w.main->soManager->setDayCount(3);
    sc().toScene("TitleScene");
    untilStarted("TitleScene");
    w.tick(70);
    PopupView& stack = title().child<PopupView>("popupView");
    tap("titleMC.resetButton");
    w.tick(14);
    ASSERT_EQ(stack.viewQueue.size(), 1u);
    w.stage().keyDown(key);
    w.tick(14);
    EXPECT_TRUE(stack.viewQueue.empty()) << "the first question is answered no";
    tap("titleMC.resetButton");
    w.tick(14);
    tap("resetPop.resetView.yesButton");
    w.tick(14);
    ASSERT_EQ(stack.viewQueue.size(), 2u);
    w.stage().keyDown(key);
    w.tick(14);
    EXPECT_EQ(stack.viewQueue.size(), 1u) << "the second question is answered no";
    EXPECT_TRUE(sc().is_start) << "no new title is on its way";
    EXPECT_EQ(w.main->soManager->getDayCount(), 3) << "the progress is kept";
  }
}

}  // namespace
}  // namespace qm::test
