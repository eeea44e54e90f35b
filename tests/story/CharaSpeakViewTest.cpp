/*
 * Checks how the speaker view shows portraits, slides between its two positions and moves the
 * background with them. The view sits inside a holder clip whose timeline runs the opening and the
 * closing, while the view's own timeline holds the stills and slides. A test opens through the
 * holder, changes speakers, steps frames by hand and then reads frame numbers, positions and image
 * pointers. The view rests on frame 2 or 13 at position 1 and on frame 7 at position 2.
 */
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/display/Shape.h"
#include "story/CharaSpeakView.h"

namespace qm::test {
namespace {

struct CharaTest : ::testing::Test {
  GameWorld w;
  rt::MovieClip* holder = nullptr;
  CharaSpeakView* view = nullptr;
  rt::Shape* back = nullptr;
  int shown = 0;
  void SetUp() override {
    // The background is added before the holder, so it lies beneath the portraits. It is a bare
    // shape: the tests read nothing but its x.
    back = w.stage().addChild(std::make_unique<rt::Shape>());
    holder = static_cast<rt::MovieClip*>(w.stage().addChild(w.library.instantiate("CharaSpeakPop")));
    view = &holder->child<CharaSpeakView>("charaSpeakView");
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      view->play_loop();
    }
  }
  // The holder's opening run starts at frame 2 and has to be started along with startShowView.
  // Nine frames are enough for it to end and call back, which raises shown.
  void open(int chara, int emo = 1) {
    holder->gotoAndPlay(2);
    view->startShowView(
        chara, back, [this] { ++shown; }, emo);
    frames(9);
  }
};

TEST_F(CharaTest, OpeningShowsTheSpeakerAndCallsBackAtTheEndOfTheHolderRun) {
  open(1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(view->isShow);
  EXPECT_EQ(view->currentFrame(), 2);
  ASSERT_NE(view->charaImage(1), nullptr);
  EXPECT_DOUBLE_EQ(view->charaImage(1)->scaleX(), 0.75);
}

TEST_F(CharaTest, SameSpeakerChangesOnlyTheFaceInPlace) {
  open(2);
  // charaImage takes a position, not a speaker number: speaker 2 is found at position 1 after
  // opening.
  rt::DisplayObject* calm = view->charaImage(1);
  view->startChangeChara(2, 1);
  EXPECT_FALSE(view->isAnimation) << "same speaker, same emotion: nothing";
  view->startChangeChara(2, 3);
  EXPECT_FALSE(view->isAnimation);
  // A new emotion swaps the image object itself, so comparing pointers is enough to see the
  // change.
  EXPECT_NE(view->charaImage(1), calm);
  EXPECT_EQ(view->currentPosNo, 1);
  frames(10);
  EXPECT_DOUBLE_EQ(back->x(), 0) << "the background stays";
}

TEST_F(CharaTest, AlternatingSpeakersSlideBetweenThePositionsAndTheBackgroundReturns) {
  open(1);
  view->startChangeChara(3);
  EXPECT_EQ(view->currentPosNo, 2);
  frames(8);
  EXPECT_DOUBLE_EQ(back->x(), -100) << "five frames of 20 pixels";
  EXPECT_EQ(view->currentFrame(), 7);
  EXPECT_FALSE(view->isAnimation);
  view->startChangeChara(1);
  EXPECT_EQ(view->currentPosNo, 1);
  // The way back adds 100 to x again. It ends on frame 13, a second still for position 1, and not
  // on the frame 2 that follows an opening.
  frames(8);
  EXPECT_DOUBLE_EQ(back->x(), 0);
  EXPECT_EQ(view->currentFrame(), 13);
}

TEST_F(CharaTest, EmotionListsAreBuiltOnFirstUseAndReused) {
  open(4);
  view->startChangeChara(4, 3);
  rt::DisplayObject* first = view->charaImage(1);
  view->startChangeChara(4, 1);
  view->startChangeChara(4, 3);
  // The same pointer as before shows that emotion 3 was kept while emotion 1 was showing, not
  // built again.
  EXPECT_EQ(view->charaImage(1), first);
}

TEST_F(CharaTest, MouthsAndNumbersOutsideTheCast) {
  open(5);
  auto& portrait = static_cast<rt::Sprite&>(*view->charaImage(1));
  view->setCharaMouth(3);
  EXPECT_EQ(portrait.child<rt::MovieClip>("mouth").currentFrame(), 3);
  portrait.removeChild(&portrait.child("mouth"));
  w.tick();
  view->setCharaMouth(2);  // no mouth: nothing happens
  // Numbers without a portrait are ignored and the present speaker stays.
  for (int n : {0, 7, 9}) {
    view->startChangeChara(n);
    EXPECT_EQ(view->currentCharaNo, 5) << n;
  }
  // This is the same view under another name; the reset is what clears speaker 5, so the 0 below
  // shows that 7 was not taken up.
  CharaSpeakView& fresh = *view;
  fresh.resetPositionAndChara();
  fresh.startShowView(7, back, nullptr);
  EXPECT_EQ(fresh.currentCharaNo, 0) << "the player has no portrait";
}

TEST_F(CharaTest, ClosingStandsTheViewOnItsFirstStillAndTheNextSpeakerOpensThere) {
  open(1);
  view->startChangeChara(3);
  frames(8);
  ASSERT_EQ(view->currentFrame(), 7) << "the second speaker stands at position 2";
  // Frame 11 begins the holder's closing run; eight frames later it stands on 19, its last.
  holder->gotoAndPlay(11);
  frames(8);
  EXPECT_EQ(holder->currentFrame(), 19);
  EXPECT_FALSE(holder->isPlaying()) << "the holder's last frame means closed";
  EXPECT_EQ(view->currentFrame(), 2) << "the holder's close called finishCloseView";
  view->resetPositionAndChara();  // what a scene closing at position 2 does
  EXPECT_EQ(view->currentPosNo, 1);
  EXPECT_EQ(view->nextPosNo, 2);
  EXPECT_EQ(view->currentCharaNo, 0);
  // This opening goes without startShowView: the holder is started and the portrait set directly,
  // so nothing here touches the background, which keeps the -100 of the earlier slide.
  holder->gotoAndPlay(2);
  view->setCharaImage(3);
  frames(9);
  EXPECT_EQ(view->currentFrame(), 2) << "the next opening stands at position 1";
  EXPECT_EQ(view->currentCharaNo, 3);
  EXPECT_NE(view->charaImage(1), nullptr);
  EXPECT_DOUBLE_EQ(back->x(), -100) << "the view never pans on its own when closing; the scene pans back";
}

}  // namespace
}  // namespace qm::test
