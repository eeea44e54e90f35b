/*
 * Drives a speak frame on a story world's stage through JSON sequences and checks what is shown,
 * what is played and what the saved game keeps. In the fixture, start() parses a sequence and
 * takes the first step, frames() runs the ticks that type the text, and tap() sends a press
 * through the stage to a listener that takes the next step. A step taken while text is still being
 * typed completes that text instead of advancing, so tests write it out with textAllWrite() before
 * stepping on. The table test at the end builds a new world per case and runs no ticks.
 */
#include <gmock/gmock.h>

#include <functional>

#include "StoryWorld.h"
#include "runtime/display/Operations.h"
#include "runtime/display/TextField.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// A scene for a frame on its own: no operations, nothing to flash.
struct BareTalkHost : TalkHost {
  // storyOperations() hands out a reference to this member, so the host has to outlive the talk
  // that is built on it.
  rt::OperationTable operations;
  rt::Sprite scene;
  const rt::OperationTable& storyOperations() const override { return operations; }
  const char* talkPlace() const override { return "the test"; }
};

// Member order matters here: the talk is declared last of the objects it works with, so it is
// destroyed before the host and the world.
struct SpeakFrameTest : ::testing::Test {
  StoryWorld w;
  // A plain pointer to the child that SetUp puts on the stage; the fixture never deletes it.
  SpeakFrame* frame = nullptr;
  BareTalkHost host;
  std::unique_ptr<Talk> talk;
  // Counts presses that reach the listener, whether the step then completes a line or moves on. A
  // press on a target that is switched off leaves it unchanged.
  int taps = 0;
  // The frame has to be on the stage first, because the talk is constructed from it and the
  // listener is attached to its tap target.
  void SetUp() override {
    frame = static_cast<SpeakFrame*>(w.runtime.stage().addChild(w.library.instantiate("SpeakFrame")));
    talk = std::make_unique<Talk>(*frame, host, host.scene);
    // This position and the point used by tap() belong together: (320, 830) lies 300 to the right
    // of and 130 below the frame's origin. Move one without the other and the presses may miss the
    // tap target.
    frame->setPosition(20, 700);
    // What a scene does: taps on the box take a step; press feedback off.
    w.main->myClickManager->addEventListener(&frame->tapTarget(), [this](rt::PointerEvent&) {
      ++taps;
      talk->next();
    });
    w.main->myClickManager->setDownBrightness(&frame->tapTarget(), 0);
  }
  // On return the first entry has already been stepped onto, so a test looks at its result
  // directly. It may be called again on the same talk to walk another sequence, or the same one,
  // against the state the first walk left behind.
  void start(const char* sequence) {
    talk->start(json::parse(sequence), true, {});
    talk->next();
  }
  // One round is one tick of the world followed by one run of the frame's own loop, which is
  // called by hand here. The tick counts in the tests below are counts of these rounds.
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
  // The tests use the returned pointer without a null check, so pass the name of a sound effect
  // the manager knows.
  MySound* se(const char* n) { return w.main->soundMaster->mySoundManager.se(n); }
};

TEST_F(SpeakFrameTest, ATapCompletesTheTextThenTheNextTapAdvances) {
  start(R"([{"ID":"T","Name":"沈砚秋","Body":"你昨晚去了哪里？"},{"ID":"T","Name":"温墨（我）","Body":"房间。"}])");
  // Eight ticks are past the six in which taps are refused, yet the eight-character line is still
  // being typed. The ASSERT below confirms that, since otherwise the first tap would advance at
  // once and the test would prove nothing.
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
  // Each round runs one tick and then taps, so taps are tried after ticks 1 to 6. The count stays
  // 0 because the listener is never called, not because it ignores the press. After the seventh
  // tick the same tap gets through, and as the one-character line is complete by then, it
  // advances.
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
  // Without this the next step would merely complete the line, and the sound of the following
  // entry would not start.
  frame->speakTextWrite->textAllWrite();
  talk->next();
  EXPECT_EQ(se("shower")->playFlg, 1) << "shower keeps playing";
  EXPECT_EQ(se("door")->playFlg, 1);
  frame->speakTextWrite->textAllWrite();
  talk->next();
  // The third entry names no effect of its own; leaving the second one is enough to stop the door.
  EXPECT_EQ(se("door")->playFlg, 0);
  frame->speakTextWrite->textAllWrite();
  EXPECT_FALSE(talk->next());
  EXPECT_FALSE(talk->next()) << "after the end, every step answers false";
  // Reaching the end also clears the remembered effect, so a later sequence does not find a stale
  // name here.
  EXPECT_EQ(frame->lastSE, "");
}

// start() takes a single step, so finding the frame on the "T" entry shows that a BGM entry is
// handled and passed without waiting for a tap.
TEST_F(SpeakFrameTest, MusicChangesAndTheNextLineShowsInTheSameStep) {
  start(R"([{"ID":"BGM","Name":"kaigi"},{"ID":"T","Name":"顾清澜","Body":"开始吧。"}])");
  EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "kaigi");
  EXPECT_EQ(frame->textID, "T");
  EXPECT_EQ(frame->nameString, "顾清澜");
}

// The branch is chosen by ownership before the item is marked. On the first walk item 3 is
// missing, so NoHave is taken and the item becomes owned; on the second walk the same JSON
// therefore leads into Have.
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

// The first two numbers are the dangerous ones: 4294967297 is 2^32 + 1 and -4294967295 is 1 -
// 2^32, so cutting either down to 32 bits gives 1. The third does not fit any integer type, and
// the last fits only an unsigned 64-bit one.
TEST_F(SpeakFrameTest, ItemNumbersBeyondIntAreRefusedNotWrappedOntoAnotherItem) {
  // A tree built in memory skips the loader's range check, so the frame must not narrow blindly.
  for (const char* item : {"4294967297", "-4294967295", "1e300", "18446744073709551615"}) {
    std::string seq = std::string(R"([{"ID":"I","Item":)") + item + R"(,"Have":[],"NoHave":[]}])";
    EXPECT_THROW(start(seq.c_str()), rt::ProgrammingError) << item;
    // Item 1 is the one a wrapped number would hit. The world is shared by all rounds of the loop,
    // so a mark set by an earlier number would show up here too.
    EXPECT_FALSE(so().getItemList(1)) << item;
  }
}

TEST_F(SpeakFrameTest, EventFortySevenWithoutFortyFiveAdvancesTwiceAndOnlyOnce) {
  const char* seq = R"([{"ID":"E","Value":47,"Log":"撬开了抽屉","Name":"","Body":"抽屉开了。"}])";
  // The counts are compared with these starting values, so the test does not depend on what a new
  // story world sets them to.
  int room = so().getRoomStatus(), locks = so().getLockStatus();
  start(seq);
  EXPECT_EQ(so().getRoomStatus(), room + 2);
  EXPECT_EQ(so().getLockStatus(), locks + 2);
  EXPECT_EQ(so().getLastEventString(), "撬开了抽屉");
  // Cleared by hand so that the check at the end proves the second walk set it again, although
  // that walk changes no status.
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
  // A question's text is not typed, so the step that follows needs no textAllWrite() before it.
  EXPECT_FALSE(frame->speakTextWrite->isStart());
  talk->next();
  // defaultWait is the number of ticks per character: 3 while SlowSpeak holds, and back to 1 on
  // the next entry, which names no effect.
  EXPECT_EQ(frame->speakTextWrite->defaultWait, 3);
  frame->speakTextWrite->textAllWrite();
  talk->next();
  EXPECT_EQ(frame->speakTextWrite->defaultWait, 1);
}

TEST_F(SpeakFrameTest, NamePlateColoursHidesAndTheLogKeepsEveryLine) {
  start(R"([{"ID":"T","Name":"陌生人","Body":"你好"},{"ID":"T","Name":"","Body":"旁白"},
            {"ID":"T","Name":"叶知夏","Body":"嗯"}])");
  // The reference is kept over all three steps; the frame changes this same field instead of
  // replacing it.
  auto& nameText = frame->child<rt::TextField>("namePlate.nameText");
  // A colour that was never set reads as 0 here, which differs from both expected values, so a
  // missing format fails the check.
  EXPECT_EQ(nameText.getTextFormat().color.value_or(0), 0xFFFFFFu) << "an unknown speaker is white";
  frame->speakTextWrite->textAllWrite();
  talk->next();
  EXPECT_FALSE(frame->child("namePlate").visible());
  frame->speakTextWrite->textAllWrite();
  talk->next();
  EXPECT_TRUE(frame->child("namePlate").visible());
  EXPECT_EQ(nameText.getTextFormat().color.value_or(0), 0x048E3Bu);
  // Positions are counted from the end so that lines already in the log do not matter: the last
  // name belongs to the third entry, the one before it to the narration. The size check keeps the
  // subtraction from running below zero.
  TextList names = so().getSpeakLogName();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[names.size() - 2], "") << "the log records the empty name too";
  EXPECT_EQ(frame->child<rt::MovieClip>("back.backImage").currentFrame(), 6);
}

// None of the first four entries types any text, so one step moves from each to the next without
// textAllWrite(). The frame keeps the name from the entry in a field of its own for the scene to
// read.
TEST_F(SpeakFrameTest, SceneCodesStopSilentlyWithTheirNames) {
  start(R"([{"ID":"CBI","Name":"BgHall"},{"ID":"CCI","Name":"Group"},{"ID":"RF","Name":"startStageQuake"},
            {"ID":"CR"},{"ID":"UISR","Need":11,"0":[{"ID":"T","Name":"","Body":"零"}],"NoHave":[{"ID":"T","Name":"","Body":"无"}]}])");
  EXPECT_EQ(frame->textID, "CBI");
  EXPECT_EQ(frame->backgroundName, "BgHall");
  talk->next();
  EXPECT_EQ(frame->characterName, "Group");
  talk->next();
  EXPECT_EQ(frame->functionName, "startStageQuake");
  talk->next();
  EXPECT_EQ(frame->textID, "CR");
  // Has to happen before the step onto the UISR entry, because that step looks up ownership;
  // otherwise NoHave would be taken.
  so().setItemInItemList(11, true);
  talk->next();
  frame->speakTextWrite->textAllWrite();
  EXPECT_EQ(body(), "零") << "an owned item never updated takes branch 0";
  EXPECT_TRUE(frame->isNeedItem);
}

TEST_F(SpeakFrameTest, SlowSpeakTypesEveryThirdTickWrapsWhereTheNormalSpeedWrapsAndWaitsAtTheWrap) {
  const std::string text = "那天夜里楼梯口的灯坏了我只是想把手稿拿回来没想到她会摔下去后来的事我一点也不记得";
  auto& field = frame->child<rt::TextField>("bodyText");
  // Index 0 holds the lines at normal speed and index 1 those of SlowSpeak, following the order of
  // the loop below.
  std::vector<std::vector<std::string>> lines;  // as each speed leaves them
  std::vector<int> changes;                     // ticks on which the slow text grew
  for (const char* effect : {"Visible", "SlowSpeak"}) {
    start(("[{\"ID\":\"T\",\"Name\":\"\",\"Body\":\"" + text + "\",\"Effect\":\"" + effect + "\"}]").c_str());
    std::string before = field.text();
    // The text has 40 characters, so at three ticks each the last one is due at tick 118, plus two
    // for every wrap. The limit of 200 leaves room for that and ends the loop if typing never
    // finishes.
    for (int t = 1; t <= 200 && frame->speakTextWrite->isStart(); ++t) {
      frames(1);
      if (field.text() != before && std::string(effect) == "SlowSpeak") changes.push_back(t);
      before = field.text();
    }
    std::vector<std::string> shown;
    for (int i = 0; i < field.numLines(); ++i) shown.push_back(field.lineText(i));
    lines.push_back(shown);
  }
  ASSERT_GE(lines[0].size(), 2u) << "the text is long enough to wrap";
  EXPECT_EQ(lines[1], lines[0]) << "the same break at either speed";
  // A character that no longer fits re-runs its tick as a new one, which at 3 ticks per character counts
  // two more ticks before it opens the next line.
  std::vector<int> expected;
  // The first character appears on tick 1 and the others three ticks apart. A first line of five
  // characters gives 1, 4, 7, 10, 13, and the second line then opens at 18 instead of 16.
  int tick = 1;
  for (size_t line = 0; line < lines[1].size(); ++line) {
    if (line > 0) tick += 2;
    for (size_t k = 0; k < TextWrite::characters(lines[1][line]).size(); ++k, tick += 3) expected.push_back(tick);
  }
  // Shows that the lines together hold every character of the text once, so the expected ticks can
  // be compared one by one with the recorded ones.
  ASSERT_EQ(expected.size(), TextWrite::characters(text).size());
  EXPECT_EQ(changes, expected);
}

// Every command code as a scene sees it after the first step: where the step stopped, what is shown, and
// what it did to the saved game, the music and the frame. Each case starts from a fresh first launch.
TEST(SpeakFrameCodes, EachCodeStopsShowsAndChangesWhatItSays) {
  struct Case {
    const char* what;
    std::function<void(SharedObjectManager&, SessionState&)> before;
    const char* sequence;
    bool goesOn;       // what the first step answered
    const char* body;  // the text shown (written out whole), "" when nothing is shown
    // Gets the talk still in progress, so a case can take further steps and check later entries of
    // its sequence.
    std::function<void(StoryWorld&, SpeakFrame&, Talk&)> after;
  };
  // The loop calls both functions without testing them, and calling an empty std::function throws,
  // so cases with nothing to do pass these two instead of nullptr.
  auto none = [](SharedObjectManager&, SessionState&) {};
  auto nothing = [](StoryWorld&, SpeakFrame&, Talk&) {};
  const char* haveOrNot = R"("Have":[{"ID":"T","Name":"","Body":"有"}],"NoHave":[{"ID":"T","Name":"","Body":"无"}])";
  // The head leaves its entry and the list open; this adds the branch lists and then closes both.
  auto seq = [](std::string head, const char* tail) { return head + tail + "}]"; };
  static std::vector<std::string> keep;  // the sequences' text lives as long as the table
  auto text = [&](std::string s) { return keep.emplace_back(std::move(s)).c_str(); };
  const std::vector<Case> cases = {
      {"NER with its event set", [](SharedObjectManager& so, SessionState&) { so.setEvent(12, true); },
       text(seq(R"([{"ID":"NER","Need":12,)", haveOrNot)), true, "有", nothing},
      {"NER without it", none, text(seq(R"([{"ID":"NER","Need":12,)", haveOrNot)), true, "无", nothing},
      {"B while suspicion is full takes the battle root",
       [](SharedObjectManager&, SessionState& session) { session.suspicionFull = true; },
       R"([{"ID":"B","BattleRoot":[{"ID":"T","Name":"","Body":"战"}],"AvoidRoot":[{"ID":"T","Name":"","Body":"避"}]}])",
       true, "战", nothing},
      {"B otherwise avoids", none,
       R"([{"ID":"B","BattleRoot":[{"ID":"T","Name":"","Body":"战"}],"AvoidRoot":[{"ID":"T","Name":"","Body":"避"}]}])",
       true, "避", nothing},
      {"UIR with the item owned", [](SharedObjectManager& so, SessionState&) { so.setItemInItemList(23, true); },
       text(seq(R"([{"ID":"UIR","Need":23,)", haveOrNot)), true, "有",
       [](StoryWorld&, SpeakFrame& f, Talk&) {
         EXPECT_TRUE(f.isNeedItem);
         // The number is recorded whether or not the item is owned, as the next case shows;
         // isNeedItem is what tells the two apart.
         EXPECT_EQ(f.needItemNo, 23);
       }},
      {"UIR without it", none, text(seq(R"([{"ID":"UIR","Need":23,)", haveOrNot)), true, "无",
       [](StoryWorld&, SpeakFrame& f, Talk&) {
         EXPECT_FALSE(f.isNeedItem);
         EXPECT_EQ(f.needItemNo, 23);
       }},
      {"RS sets the room status and shows its line", none, R"([{"ID":"RS","Value":17,"Name":"","Body":"换了"}])", true,
       "换了", [](StoryWorld& w, SpeakFrame&, Talk&) { EXPECT_EQ(w.main->soManager->getRoomStatus(), 17); }},
      {"UPI marks the item owned and found", none, R"([{"ID":"UPI","Item":34,"Name":"","Body":"改好了"}])", true,
       "改好了",
       [](StoryWorld& w, SpeakFrame& f, Talk&) {
         EXPECT_TRUE(w.main->soManager->getItemList(34));
         EXPECT_TRUE(f.gotItem);
         EXPECT_EQ(f.itemNo, 34);
       }},
      {"SI names the item without giving it", none, R"([{"ID":"SI","Value":35,"Name":"","Body":"看看"}])", true, "看看",
       [](StoryWorld& w, SpeakFrame& f, Talk&) {
         // Unlike UPI above, this code touches just the frame's field and leaves the saved game
         // alone.
         EXPECT_EQ(f.itemNo, 35);
         EXPECT_FALSE(w.main->soManager->getItemList(35));
         EXPECT_FALSE(f.gotItem);
       }},
      {"FontSize holds for the following entries until Default", none,
       R"([{"ID":"T","Name":"","Body":"大","FontSize":40},{"ID":"T","Name":"","Body":"还大"},
           {"ID":"T","Name":"","Body":"原样","FontSize":"Default"}])",
       true, "大",
       [](StoryWorld&, SpeakFrame& f, Talk& t) {
         auto& body = f.child<rt::TextField>("bodyText");
         EXPECT_EQ(body.getTextFormat(0, 1).size.value_or(0), 40);
         // The loop over the cases has already written out the first line, so each step here moves
         // on. The second entry still has size 40, and the third returns to the default size.
         for (double expected : {40.0, f.speakTextWrite->defFontSize}) {
           t.next();
           f.speakTextWrite->textAllWrite();
           EXPECT_EQ(body.getTextFormat(0, 1).size.value_or(0), expected) << body.text();
         }
       }},
      {"the quake plays the frame's shaking segment", none,
       R"([{"ID":"T","Name":"","Body":"轰","Effect":"SpeakFrameQuake"}])", true, "轰",
       [](StoryWorld&, SpeakFrame& f, Talk&) {
         EXPECT_EQ(f.currentFrame(), f.frameOfLabel("SpeakFrameQuake"));
         EXPECT_TRUE(f.isPlaying());
       }},
      {"BGM stop stops the music at once", [](SharedObjectManager&, SessionState&) {},
       R"([{"ID":"BGM","Name":"kaigi"},{"ID":"BGM","Name":"stop"},{"ID":"T","Name":"","Body":"静"}])", true, "静",
       [](StoryWorld& w, SpeakFrame&, Talk&) { EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, ""); }},
      {"BGM stop with Fade fades it out over one second", none,
       R"([{"ID":"BGM","Name":"kaigi"},{"ID":"BGM","Name":"stop","Fade":true},{"ID":"T","Name":"","Body":"渐静"}])",
       true, "渐静",
       [](StoryWorld& w, SpeakFrame&, Talk&) {
         MySoundManager& m = w.main->soundMaster->mySoundManager;
         EXPECT_EQ(m.nowBGM, "kaigi") << "it stays current while it fades";
         // No tick runs between the step and this check, so the fade has been set up but has not
         // progressed.
         EXPECT_EQ(m.bgm("kaigi")->fadeFlg, 1);
         EXPECT_EQ(m.bgm("kaigi")->fadeLen, 10);
       }},
      {"a BGM as the last entry changes the music and ends the talk", none,
       R"([{"ID":"T","Name":"","Body":"走吧","SE":"door"},{"ID":"BGM","Name":"research"}])", true, "走吧",
       [](StoryWorld& w, SpeakFrame& f, Talk& t) {
         f.speakTextWrite->textAllWrite();
         EXPECT_FALSE(t.next());
         EXPECT_EQ(w.main->soundMaster->mySoundManager.nowBGM, "research");
         EXPECT_EQ(w.main->soundMaster->mySoundManager.se("door")->playFlg, 0) << "the last SE stopped";
       }},
      {"an empty branch ends the talk", none, R"([{"ID":"NER","Need":12,"Have":[],"NoHave":[]}])", false, "", nothing},
      {"event 47 while 45 is unset: two steps", none, R"([{"ID":"E","Value":47,"Name":"","Body":"开"}])", true, "开",
       [](StoryWorld& w, SpeakFrame&, Talk&) {
         // The totals can be given outright because each case starts with both statuses at 0.
         EXPECT_EQ(w.main->soManager->getRoomStatus(), 2);
         EXPECT_EQ(w.main->soManager->getLockStatus(), 2);
       }},
      {"event 47 after 45: one step", [](SharedObjectManager& so, SessionState&) { so.setEvent(45, true); },
       R"([{"ID":"E","Value":47,"Name":"","Body":"开"}])", true, "开",
       [](StoryWorld& w, SpeakFrame&, Talk&) { EXPECT_EQ(w.main->soManager->getRoomStatus(), 1); }},
      {"event 49 once ending 1 was reached: two steps",
       [](SharedObjectManager& so, SessionState&) { so.setGettingEnd(1, true); },
       R"([{"ID":"E","Value":49,"Name":"","Body":"终"}])", true, "终",
       [](StoryWorld& w, SpeakFrame&, Talk&) {
         EXPECT_EQ(w.main->soManager->getRoomStatus(), 2);
         EXPECT_EQ(w.main->soManager->getLockStatus(), 2);
       }},
      {"event 49 otherwise: one step", none, R"([{"ID":"E","Value":49,"Name":"","Body":"终"}])", true, "终",
       [](StoryWorld& w, SpeakFrame&, Talk&) {
         EXPECT_EQ(w.main->soManager->getRoomStatus(), 1);
         EXPECT_EQ(w.main->soManager->getLockStatus(), 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for every case keeps events, items and music set by one row from choosing the
    // branch in the next.
    StoryWorld w;
    auto* frame = static_cast<SpeakFrame*>(w.stage().addChild(w.library.instantiate("SpeakFrame")));
    // Reset before the case's own preparation runs, so anything that preparation sets is kept.
    w.main->soManager->setRoomStatus(0);
    w.main->soManager->setLockStatus(0);
    c.before(*w.main->soManager, w.main->session);
    BareTalkHost host;
    Talk talk(*frame, host, host.scene);
    talk.start(json::parse(c.sequence), true, {});
    EXPECT_EQ(bool(talk.next()), c.goesOn);
    // Runs for a talk that has ended as well; its text must still be empty afterwards.
    frame->speakTextWrite->textAllWrite();
    EXPECT_EQ(frame->child<rt::TextField>("bodyText").text(), c.body);
    // Comes last because it may step the talk further, which would replace the body compared
    // above.
    c.after(w, *frame, talk);
  }
}

}  // namespace
}  // namespace qm::test
