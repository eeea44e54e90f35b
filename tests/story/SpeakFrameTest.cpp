#include <gmock/gmock.h>

#include "StoryWorld.h"
#include "runtime/display/TextField.h"
#include "story/SpeakFrame.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

struct SpeakFrameTest : ::testing::Test {
  StoryWorld w;
  SpeakFrame* frame = nullptr;
  int taps = 0;
  void SetUp() override {
    frame = static_cast<SpeakFrame*>(w.runtime.stage().addChild(w.library.instantiate("SpeakFrame")));
    frame->setPosition(20, 700);
    // What a scene does: taps on the box take a step; press feedback off.
    w.main->myClickManager->addEventListener(&frame->tapTarget(), [this](rt::PointerEvent&) {
      ++taps;
      frame->shouldSetNextSpeakText();
    });
    w.main->myClickManager->setDownMeido(&frame->tapTarget(), 0);
  }
  void start(const char* sequence) {
    frame->setSequence(json::parse(sequence), true);
    frame->shouldSetNextSpeakText(true);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      frame->play_loop();
    }
  }
  void tap() {
    w.runtime.stage().pointerDown(320, 830);
    w.runtime.stage().pointerUp(320, 830);
  }
  std::string body() { return frame->child<rt::TextField>("bodyText").text(); }
  SharedObjectManager& so() { return *w.main->soManager; }
  MySound* se(const char* n) { return w.main->soundMaster->mySoundManager.se(n); }
};

TEST_F(SpeakFrameTest, ATapCompletesTheTextThenTheNextTapAdvances) {
  start(R"([{"ID":"T","Name":"沈砚秋","Body":"你昨晚去了哪里？"},{"ID":"T","Name":"温墨（我）","Body":"房间。"}])");
  frames(8);
  ASSERT_TRUE(frame->speakTextWrite->isStart());
  tap();
  EXPECT_EQ(body(), "你昨晚去了哪里？") << "the first tap only finishes the line";
  EXPECT_EQ(frame->nameString, "沈砚秋");
  tap();
  frames(1);
  EXPECT_EQ(frame->nameString, "温墨（我）");
}

TEST_F(SpeakFrameTest, TapsAreRefusedForSixTicksAfterAnEntryShows) {
  start(R"([{"ID":"T","Name":"","Body":"一"},{"ID":"T","Name":"","Body":"二"},{"ID":"T","Name":"","Body":"三"}])");
  for (int i = 0; i < 6; ++i) {
    frames(1);
    tap();
  }
  EXPECT_EQ(taps, 0) << "the tap target was switched off";
  frames(1);
  tap();
  EXPECT_EQ(taps, 1);
  frames(1);
  EXPECT_EQ(body(), "二");
}

TEST_F(SpeakFrameTest, ShowerKeepsPlayingOtherEffectsStopWhenTheirEntryIsLeft) {
  start(R"([{"ID":"T","Name":"","Body":"水声","SE":"shower"},{"ID":"T","Name":"","Body":"门","SE":"door"},
            {"ID":"T","Name":"","Body":"静"}])");
  EXPECT_EQ(se("shower")->playFlg, 1);
  frame->speakTextWrite->textAllWrite();
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(se("shower")->playFlg, 1) << "shower keeps playing";
  EXPECT_EQ(se("door")->playFlg, 1);
  frame->speakTextWrite->textAllWrite();
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(se("door")->playFlg, 0);
  frame->speakTextWrite->textAllWrite();
  EXPECT_FALSE(frame->shouldSetNextSpeakText());
  EXPECT_FALSE(frame->shouldSetNextSpeakText()) << "after the end, every step answers false";
  EXPECT_EQ(frame->lastSE, "");
}

TEST_F(SpeakFrameTest, MusicChangesAndTheNextLineShowsInTheSameStep) {
  start(R"([{"ID":"BGM","Name":"kaigi"},{"ID":"T","Name":"顾清澜","Body":"开始吧。"}])");
  EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "kaigi");
  EXPECT_EQ(frame->textID, "T");
  EXPECT_EQ(frame->nameString, "顾清澜");
}

TEST_F(SpeakFrameTest, ItemBranchesFollowOwnershipAndMarkTheItem) {
  const char* seq = R"([{"ID":"I","Item":3,"Have":[{"ID":"T","Name":"","Body":"已经有了"}],
                         "NoHave":[{"ID":"T","Name":"","Body":"拿到了"}]}])";
  start(seq);
  frame->speakTextWrite->textAllWrite();
  EXPECT_EQ(body(), "拿到了");
  EXPECT_TRUE(so().getItemList(3));
  EXPECT_TRUE(frame->gotItem);
  start(seq);
  frame->speakTextWrite->textAllWrite();
  EXPECT_EQ(body(), "已经有了") << "the same branch walked again reads the unchanged tree";
  EXPECT_EQ(frame->itemNo, 3);
}

TEST_F(SpeakFrameTest, ItemNumbersBeyondIntAreRefusedNotWrappedOntoAnotherItem) {
  // A tree built in memory skips the loader's range check, so the frame must not narrow blindly.
  for (const char* item : {"4294967297", "-4294967295", "1e300", "18446744073709551615"}) {
    std::string seq = std::string(R"([{"ID":"I","Item":)") + item + R"(,"Have":[],"NoHave":[]}])";
    EXPECT_THROW(start(seq.c_str()), rt::ProgrammingError) << item;
    EXPECT_FALSE(so().getItemList(1)) << item;
  }
}

TEST_F(SpeakFrameTest, EventFortySevenWithoutFortyFiveAdvancesTwiceAndOnlyOnce) {
  const char* seq = R"([{"ID":"E","Value":47,"Log":"撬开了抽屉","Name":"","Body":"抽屉开了。"}])";
  int room = so().getRoomStatus(), rock = so().getRockRoomStatus();
  start(seq);
  EXPECT_EQ(so().getRoomStatus(), room + 2);
  EXPECT_EQ(so().getRockRoomStatus(), rock + 2);
  EXPECT_EQ(so().getLastEventString(), "撬开了抽屉");
  frame->finishedEvent = false;
  frame->speakTextWrite->textAllWrite();
  start(seq);
  EXPECT_EQ(so().getRoomStatus(), room + 2) << "an event already set changes no status";
  EXPECT_TRUE(frame->finishedEvent);
  EXPECT_TRUE(frame->isReload);
}

TEST_F(SpeakFrameTest, RoomQuestionTextIsWholeAtOnceAndSlowSpeakIsForOneEntry) {
  start(R"([{"ID":"CRM","Name":"","Body":"要翻开吗？","Choices":[]},
            {"ID":"T","Name":"","Body":"慢慢地","Effect":"SlowSpeak"},{"ID":"T","Name":"","Body":"快"}])");
  EXPECT_EQ(body(), "要翻开吗？");
  EXPECT_FALSE(frame->speakTextWrite->isStart());
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(frame->speakTextWrite->defMachi, 3);
  frame->speakTextWrite->textAllWrite();
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(frame->speakTextWrite->defMachi, 1);
}

TEST_F(SpeakFrameTest, NamePlateColoursHidesAndTheLogKeepsEveryLine) {
  start(R"([{"ID":"T","Name":"陌生人","Body":"你好"},{"ID":"T","Name":"","Body":"旁白"},
            {"ID":"T","Name":"叶知夏","Body":"嗯"}])");
  auto& nameText = frame->child<rt::TextField>("namePlate.nameText");
  EXPECT_EQ(nameText.getTextFormat().color.value_or(0), 0xFFFFFFu) << "an unknown speaker is white";
  frame->speakTextWrite->textAllWrite();
  frame->shouldSetNextSpeakText();
  EXPECT_FALSE(frame->child("namePlate").visible());
  frame->speakTextWrite->textAllWrite();
  frame->shouldSetNextSpeakText();
  EXPECT_TRUE(frame->child("namePlate").visible());
  EXPECT_EQ(nameText.getTextFormat().color.value_or(0), 0x048E3Bu);
  TextList names = so().getSpeakLogName();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[names.size() - 2], "") << "the log records the empty name too";
  EXPECT_EQ(frame->child<rt::MovieClip>("back.backImage").currentFrame(), 6);
}

TEST_F(SpeakFrameTest, SceneCodesStopSilentlyWithTheirNames) {
  start(R"([{"ID":"CBI","Name":"BgHall"},{"ID":"CCI","Name":"Group"},{"ID":"RF","Name":"startStageQuake"},
            {"ID":"CR"},{"ID":"UISR","Need":11,"0":[{"ID":"T","Name":"","Body":"零"}],"NoHave":[{"ID":"T","Name":"","Body":"无"}]}])");
  EXPECT_EQ(frame->textID, "CBI");
  EXPECT_EQ(frame->backgroundName, "BgHall");
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(frame->characterName, "Group");
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(frame->functionName, "startStageQuake");
  frame->shouldSetNextSpeakText();
  EXPECT_EQ(frame->textID, "CR");
  so().setItemInItemList(11, true);
  frame->shouldSetNextSpeakText();
  frame->speakTextWrite->textAllWrite();
  EXPECT_EQ(body(), "零") << "an owned item never updated takes branch 0";
  EXPECT_TRUE(frame->isNeedItem);
}

}  // namespace
}  // namespace qm::test
