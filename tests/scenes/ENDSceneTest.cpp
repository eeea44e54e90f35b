#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "scenes/ending/ENDScene.h"
#include "store/SharedObjectManager.h"
#include "story/BadendView.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceView.h"
#include "story/StoryFile.h"
#include "ui/PopupView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// Ending 1 asks a question until it is answered right; ending 2 turns portraits off and on again and
// ends on a presentation of evidence.
const char* kStory = R"({
 "Round":["日",{"End":[{"Body":""},
   {"Name":"一","Body":"。","Value":1},{"Name":"二","Body":"。","Value":2},{"Name":"三","Body":"。","Value":3}]},
  {"End":[{"Body":""},{"Name":"四","Body":"。","Value":4},{"Name":"五","Body":"。","Value":5},
   {"Name":"雨夜的来信","Body":"那封信是寄给你的。雨一直下着，没有人再说话。","Value":6}]}],
 "Ending":["结局",
  ["结局一",
   {"ID":"T","Name":"沈砚秋","Body":"说吧。","Emotion":3},
   {"ID":"CRM","Name":"沈砚秋","Body":"手稿在哪？","Choices":["问",
     {"Body":"在书房","After":[{"ID":"T","Name":"沈砚秋","Body":"不对。"},{"ID":"CE","Name":"","Body":"再想想。"}]},
     {"Body":"在湖里","After":[{"ID":"T","Name":"沈砚秋","Body":"果然。"},
                              {"ID":"CE","Name":"","Body":"她点了点头。","Succeed":true}]}]},
   {"ID":"T","Name":"","Body":"最后一句。"}],
  ["结局二",
   {"ID":"T","Name":"顾清澜","Body":"我来。"},
   {"ID":"T","Name":"","Body":"灯灭了。","SwitchShowChara":true},
   {"ID":"T","Name":"沈砚秋","Body":"黑暗里。"},
   {"ID":"T","Name":"","Body":"灯亮了。","SwitchShowChara":true},
   {"ID":"T","Name":"沈砚秋","Body":"看见了。"},
   {"ID":"UI","Name":"","Body":"","53":[{"ID":"T","Name":"沈砚秋","Body":"就是它。"}]},
   {"ID":"T","Name":"","Body":"完。"}]]})";

struct EndTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  SceneController& sc() { return *w.main->sceneController; }
  ENDScene& end() { return *static_cast<ENDScene*>(sc().getStartScene()); }
  SharedObjectManager& so() { return *w.main->soManager; }
  void SetUp() override {
    w.useStorySections(kStory, "end.json");
    w.untilStarted("TitleScene");
  }
  void openEnding(int n) {
    w.main->pro->isEnd = true;
    w.main->pro->selectEndNo = n;
    sc().toScene("ENDScene");
    w.untilStarted("ENDScene");
  }
  SpeakFrame& frame() { return end().speakFrame(); }
  // The line on screen, written out whole.
  std::string body() {
    frame().speakTextWrite->textAllWrite();
    return frame().child<rt::TextField>("bodyText").text();
  }
  // A player's tap on the dialogue once the line is whole and the tap lockout is over; waits out
  // anything that hides the frame (a portrait's entrance, a fade) first.
  void next() {
    for (int i = 0; i < 200 && (!frame().visible() || end().child("noTouchView").visible()); ++i) w.tick();
    w.tick(8);
    frame().speakTextWrite->textAllWrite();
    ASSERT_TRUE(w.tap(frame().tapTarget())) << "the dialogue cannot be tapped at: " << body();
  }
  void choose(int k) {
    w.tick(40);  // the choice view's opening run
    ASSERT_TRUE(w.tap(end().child("choiceView.choice" + std::to_string(k) + ".choiceImage.cellBack")));
    w.tick(40);  // the view hands back 37 frames after the tap
  }
  bool holderOpen() { return end().child<rt::MovieClip>("charaSpeakPop").visible() && end().charaSpeakView().isShow; }
};

TEST_F(EndTest, TheSkipButtonShowsOnlyForAnEndingReachedBefore) {
  for (bool reached : {false, true}) {
    so().setGettingEnd(1, reached);
    openEnding(1);
    EXPECT_EQ(end().child("skipButton").visible(), reached) << "reached before: " << reached;
  }
}

TEST_F(EndTest, AWrongAnswerBringsTheQuestionBackAndTheRightOneGoesOn) {
  openEnding(1);
  EXPECT_EQ(body(), "说吧。");
  next();  // the question
  EXPECT_EQ(frame().textID, "CRM");
  EXPECT_EQ(body(), "手稿在哪？") << "a question's text is whole at once";
  choose(1);
  EXPECT_EQ(body(), "不对。");
  next();
  EXPECT_EQ(body(), "再想想。");
  next();
  EXPECT_EQ(frame().textID, "CRM") << "the choice end without Succeed asks again";
  EXPECT_EQ(end().popupView().viewQueue.size(), 1u);
  choose(2);
  EXPECT_EQ(body(), "果然。");
  next();
  next();
  EXPECT_EQ(body(), "最后一句。") << "with Succeed the story goes on";
}

TEST_F(EndTest, APortraitEntersWithTheEntrysEmotionAndItsLineWhole) {
  openEnding(1);
  EXPECT_FALSE(frame().visible()) << "the entrance hides the frame";
  EXPECT_TRUE(end().child("noTouchView").visible());
  EXPECT_TRUE(frame().isStopSpeaking) << "the line is held while the portrait comes";
  w.tick(13);
  EXPECT_TRUE(frame().visible());
  EXPECT_FALSE(frame().speakTextWrite->isStart()) << "the held line stands whole when the portrait opens";
  EXPECT_EQ(body(), "说吧。") << "the entrance does not step past the line";
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 1);
  EXPECT_EQ(end().charaSpeakView().lastEmoNo, 3);
  EXPECT_GT(end().child("backAnime").scaleX(), 1.1) << "the background zoomed in";
  w.tick(12);
  EXPECT_FALSE(end().child("noTouchView").visible()) << "touches come back once the portrait is open";
}

TEST_F(EndTest, SwitchShowCharaTwiceTurnsPortraitsOffAndOnAgain) {
  openEnding(2);
  w.tick(14);
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 2);
  next();  // portraits off
  EXPECT_FALSE(end().enableShowCharacter);
  next();  // 沈砚秋 speaks without her portrait
  EXPECT_EQ(frame().nameString, "沈砚秋");
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 2) << "switched off, the portrait does not change";
  next();  // on again
  EXPECT_TRUE(end().enableShowCharacter);
  next();
  w.tick(20);
  EXPECT_EQ(end().charaSpeakView().currentCharaNo, 1) << "switched on again, the speaker's portrait comes";
}

// The final presentation: the item choice and the detail are the meeting's views, reached through the
// scene's hooks; here the hooks record what the scene asks of them.
TEST_F(EndTest, OnlyHeldEndingItemsOpenADetailAndAnItemWithoutReplyAsksAgain) {
  so().setItemInItemList(53, true);
  so().setItemInItemList(3, true);
  openEnding(2);
  std::vector<int> details;
  int choices = 0;
  end().itemViews.showItemDetail = [&](int n) { details.push_back(n); };
  end().itemViews.showItemChoice = [&] { ++choices; };
  for (int i = 0; i < 4; ++i) next();
  next();  // the question
  EXPECT_EQ(frame().textID, "UI");
  EXPECT_EQ(choices, 1);
  for (int k : {0, 1, 2, 3, 4, 11}) end().onItemButton(k);
  EXPECT_THAT(details, ::testing::ElementsAre(53)) << "cell 3 is item 53; item 3 and the empty cells open nothing";
  end().startUseItem(51);  // an item the question has no reply for
  EXPECT_EQ(frame().textID, "UI") << "a wrong item asks again";
  EXPECT_EQ(choices, 2);
  end().startUseItem(53);
  EXPECT_EQ(body(), "就是它。");
  next();
  EXPECT_EQ(body(), "完。");
}

struct Reached {
  bool before;
  bool popup;
};

TEST_F(EndTest, TheFirstTimeAnEndingIsReachedItIsRecordedAndThePopupLeadsToTheTitle) {
  for (Reached r : {Reached{false, true}, Reached{true, false}}) {
    so().setGettingEnd(1, true);
    so().setGettingEnd(2, r.before);
    so().setItemInItemList(53, true);
    openEnding(2);
    end().itemViews.showItemChoice = [] {};
    for (int i = 0; i < 5; ++i) next();
    end().startUseItem(53);
    next();
    next();  // past the last line: the final picture
    auto& pic = end().child<rt::MovieClip>("finishEnd2");
    ASSERT_TRUE(pic.visible());
    w.tap(pic);
    w.tick();
    EXPECT_EQ(sc().getStartClass(), "ENDScene") << "the picture takes no taps before frame 118";
    EXPECT_FALSE(end().showPopup);
    w.tick(120);
    EXPECT_EQ(pic.currentFrame(), 118);
    ASSERT_TRUE(w.tap(pic));
    EXPECT_TRUE(so().getGettingEnd(2));
    EXPECT_TRUE(so().getGettingEnd(1)) << "ending 1 stays recorded";
    if (!r.popup) {
      w.untilStarted("TitleScene");
      continue;
    }
    w.tick(40);
    auto& pop = end().child<rt::MovieClip>("endingPop");
    EXPECT_TRUE(pop.visible()) << "the popup opens over the black";
    EXPECT_FALSE(w.tap(end().child("endingPop.endingView.okButton"))) << "no touches while it opens";
    w.tick(14);
    EXPECT_EQ(pop.currentFrame(), 14);
    ASSERT_TRUE(w.tap(end().child("endingPop.endingView.okButton")));
    w.untilStarted("TitleScene");
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A lost meeting hands over here: the bad end plays with its music, then game over, then the same day's
// research with everything found kept — all through taps.
TEST_F(EndTest, ALostMeetingsBadEndLeadsThroughGameOverBackToTheSameDaysResearch) {
  so().setDayCount(2);
  so().setTimeStatus(TimeStatus::NIGHT);
  so().setItemInItemList(14, true);
  w.main->pro->isEnd = false;
  w.main->pro->badendDayCount = 2;
  w.main->pro->badendNo = 3;
  sc().toScene("ENDScene");
  w.untilStarted("ENDScene");
  EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "badend1") << "bad end 6 plays badendBGM[6] = 1";
  BadendView& view = end().badendView();
  ASSERT_TRUE(view.visible());
  w.tick(8);  // the cover lifts
  ASSERT_TRUE(w.tap(view));
  EXPECT_TRUE(view.startText) << "the story cannot be hurried";
  for (int i = 0; i < 200 && view.startText; ++i) w.tick();
  ASSERT_TRUE(w.tap(view));  // the title
  for (int i = 0; i < 400 && !view.isFinished; ++i) w.tick();
  EXPECT_EQ(view.child<rt::TextField>("numberText.bodyText").text(), "バッドエンド No.6\n雨夜的来信");
  ASSERT_TRUE(w.tap(view));
  w.untilStarted("GameoverScene");
  w.tick(100);
  ASSERT_TRUE(w.tap(sc().getStartScene()->child("gameoverAnime.backResearchButton")));
  w.untilStarted("ResearchScene");
  EXPECT_EQ(so().getDayCount(), 2);
  EXPECT_EQ(so().getTimeStatus(), TimeStatus::DAY_TIME);
  EXPECT_TRUE(so().getItemList(14)) << "what was found stays found";
}

}  // namespace
}  // namespace qm::test
