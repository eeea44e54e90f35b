#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/headless/InputScript.h"
#include "scenes/title/TitleScene.h"

namespace qm::test {
namespace {

struct TitleTest : ::testing::Test {
  GameWorld w;
  SceneController& sc() { return *w.main->sceneController; }
  TitleScene& title() { return *static_cast<TitleScene*>(sc().getStartScene()); }
  void untilStarted(const std::string& type) { w.untilStarted(type); }
  void tap(const std::string& path) {
    auto* obj = title().findPath(path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(w.tap(*obj)) << path;
  }
  rt::DisplayObject& start() { return title().child("titleMC.startButton"); }
};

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
  IFScene* before = sc().getStartScene();
  tap("permitPop.permitView.yesButton");
  EXPECT_FALSE(sc().is_start) << "a fresh title comes through the covered change";
  untilStarted("TitleScene");
  EXPECT_NE(sc().getStartScene(), before);
  EXPECT_EQ(w.main->soManager->getDayCount(), 1) << "the new title reset the progress";
  EXPECT_EQ(title().child<rt::MovieClip>("titleMC.startButton").currentFrame(), 2);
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

}  // namespace
}  // namespace qm::test
