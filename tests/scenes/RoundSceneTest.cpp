/*
 * Plays whole days of the game headlessly through the real scenes and checks what the player would
 * see and what is stored afterwards. The fixture starts a morning or a night for a chosen day,
 * taps on through the talk until a question is on show, answers it by button, by letting the clock
 * run out or by an item, and then reads the scene, the session and the saved data. Time passes
 * only when a test ticks the world, so frame counts are exact and the waiting loops are bounded.
 * The last test checks the shipped closing texts against their text field.
 */
#include <gmock/gmock.h>

#include "../common/GameWorld.h"
#include "ads/AdManager.h"
#include "rules/Pro.h"
#include "runtime/display/TextField.h"
#include "runtime/input/InputScript.h"
#include "scenes/ending/ENDScene.h"
#include "scenes/round/RoundScene.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "story/StoryFile.h"
#include "story/TextWrite.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"
#include "views/GetItemView.h"
#include "views/ItemDetailView.h"
#include "views/UseItemView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// One answer of a meeting, as a player gives it: an answer button, the clock left to run out, or an
// item presented from the grid.
struct Answer {
  enum Kind { Choice, Silence, Item } kind;
  // For a choice this is the button number, counted from 1; for an item it is the game-wide item
  // number, so day 2's first item is 11. Silence ignores it.
  int n = 0;
};
Answer pick(int k) { return {Answer::Choice, k}; }
Answer silence() { return {Answer::Silence, 0}; }
Answer item(int n) { return {Answer::Item, n}; }

struct RoundTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{}, QM_BUILD_ASSETS};
  SceneController& sc() { return *w.main->sceneController; }
  SharedObjectManager& so() { return *w.main->soManager; }
  Pro& pro() { return *w.main->pro; }
  SessionState& session() { return w.main->session; }
  // Looked up again on each call, because tests change scenes. The cast is unchecked, so call this
  // only while the controller's start scene is a RoundScene; loops that may leave the scene test
  // getStartClass() before they come back here.
  RoundScene& round() { return *static_cast<RoundScene*>(sc().getStartScene()); }
  SpeakFrame& frame() { return round().speakFrame(); }

  // Day, opening-talk flag and time of day are set before the scene is requested, so they are in
  // place when it starts. The flag is what differs from startNight besides the time: false here,
  // true there. The call returns once the scene has started.
  void startMorning(int day) {
    so().setDayCount(day);
    so().setDidStartSpeaks(day, false);
    session().timeOfDay = TimeStatus::DAY_TIME;
    sc().toScene(MeetingRequest{});
    w.untilStarted("RoundScene");
  }
  void startNight(int day) {
    so().setDayCount(day);
    so().setDidStartSpeaks(day, true);
    session().timeOfDay = TimeStatus::NIGHT;
    sc().toScene(MeetingRequest{});
    w.untilStarted("RoundScene");
  }
  bool tapSoon(rt::DisplayObject& obj, int limit = 400) { return w.tapSoon(obj, limit); }
  // Asks the stage once, at the current frame, whether a tap could land on the object. It neither
  // ticks nor taps, which makes it fit for checking that something is still blocked.
  bool reachable(rt::DisplayObject& obj) {
    rt::Point p;
    std::string why;
    return w.stage().findTapPoint(obj, p, why);
  }
  // The next line: the current one is written out, the tap lockout passes, the frame is tapped.
  void next() {
    // Without these frames the tap could fall into the lockout. The text is then written out at
    // once, so that the tap moves on to the next entry and is not spent on completing the typing.
    w.tick(8);
    frame().speakTextWrite->textAllWrite();
    ASSERT_TRUE(tapSoon(frame().tapTarget())) << "the speak frame never took a tap";
  }
  // "CR" is a question with answer buttons and "UI" one that wants an item from the grid; give()
  // relies on the same two codes.
  bool asking() { return frame().textID == "CR" || frame().textID == "UI"; }
  // Taps on through the talk until a question is asked or the list has ended.
  void untilQuestion(int limit = 60) {
    // Running into the limit is no failure here. The caller notices it, through give()'s check
    // that a question is on show or play()'s check that the talk has ended.
    for (int i = 0; i < limit && round().isAutoSpeak && !asking(); ++i) next();
  }
  void give(const Answer& a) {
    // A fatal assertion leaves only the helper it stands in, and the calling test goes on. The
    // check is therefore repeated for each answer, so that an answer given at the wrong moment is
    // reported where it happens.
    ASSERT_TRUE(asking()) << "no question on show (at " << frame().textID << ")";
    if (a.kind == Answer::Item) {
      present(a.n);
      return;
    }
    ASSERT_EQ(frame().textID, "CR");
    auto& choices = round().child<ChoiceView>("choiceView");
    if (a.kind == Answer::Silence) {
      // Nothing is tapped: the question's clock runs out and the loop ends when the popup queue is
      // empty, that is, once the choice view has closed as well.
      for (int i = 0; i < 400 && round().popupView().viewQueue.size() > 0; ++i) w.tick();
      return;
    }
    ASSERT_TRUE(tapSoon(choices.child("choice" + std::to_string(a.n) + ".choiceImage.cellBack")));
    // The tap does not move the talk on in the same frame. Waiting until the code is no longer
    // "CR" lets callers read the suspicion, the counters and the answer's first line straight
    // after give().
    for (int i = 0; i < 100 && frame().textID == "CR"; ++i) w.tick();
  }
  void present(int itemNo) {
    ASSERT_EQ(frame().textID, "UI");
    auto& grid = round().child<UseItemView>("useItemPop.useItemView");
    // Each day owns ten items and the grid numbers its slots from 1. Item 11 on day 2 gives 11 -
    // 10 * 1 = slot 1, and item 42 on day 5 gives 42 - 40 = slot 2.
    int slot = itemNo - 10 * (grid.dayCount - 1);
    ASSERT_TRUE(tapSoon(grid.child("item" + std::to_string(slot)))) << "slot " << slot;
    auto& detail = round().child<ItemDetailView>("itemDetailPop.itemDetailView");
    // Choosing a slot only opens the detail view; the item is presented by that view's decide
    // button. Then the wait is the same as for a choice, with "UI" as the code to leave.
    ASSERT_TRUE(tapSoon(detail.child("decideButton")));
    for (int i = 0; i < 100 && frame().textID == "UI"; ++i) w.tick();
  }
  void answer(const std::vector<Answer>& answers) {
    for (const Answer& a : answers) {
      untilQuestion();
      give(a);
    }
  }
  // Plays the night's meeting with these answers, to its end.
  void play(const std::vector<Answer>& answers) {
    answer(answers);
    untilQuestion();
    // If the loop in untilQuestion() stopped at another question, the answers given were too few
    // for this story, and the message dumps that question.
    ASSERT_FALSE(round().isAutoSpeak) << "the meeting still asks (" << frame().textID << ": "
                                      << frame().speakObjects.front().dump() << ")";
  }
  void holdDayItems(int day) {
    // The day's block of ten: day 2 holds items 11 to 20. Items of other days keep their state.
    for (int n = 10 * (day - 1) + 1; n <= 10 * day; ++n) so().setItemInItemList(n, true);
  }
  // From the end of a won meeting: through the succeed run, the result card and the epilogue.
  void throughResultAndEpilogue() {
    // The button appears only at frame 90 of the result card, and the card itself follows a
    // succeed run of 75 frames, so the larger limit has to cover both.
    ASSERT_TRUE(tapSoon(round().child("resultView.okButton"), 300));
    auto& epilogue = round().child("epilogueTextMC");
    for (int i = 0; i < 200 && !epilogue.visible(); ++i) w.tick();
    // The flag is read before the first tap, while the epilogue is still typing, and again right
    // after it. Two taps are needed in all: one to complete the text and one to leave.
    auto& speak = *w.main->soundMaster->mySoundManager.se("speak");
    EXPECT_EQ(speak.playFlg, 1) << "the epilogue types with its sound";
    ASSERT_TRUE(tapSoon(epilogue));  // completes the typing
    EXPECT_EQ(speak.playFlg, 0) << "and the tap that completes it stops the sound";
    w.tick();
    ASSERT_TRUE(tapSoon(epilogue));
  }
  std::string text(const std::string& path) { return round().child<rt::TextField>(path).text(); }
  rt::MovieClip& clip(const std::string& path) { return round().child<rt::MovieClip>(path); }
};

TEST_F(RoundTest, AMorningOpensWithTheDayTitleAndZoomsOnlyForAMembersLine) {
  struct Case {
    // Day 1 is the one case with the line-up on show under the title. Days 1 and 4 zoom to a
    // portrait after the title, while days 2 and 3 go straight to the speak frame.
    int day;
    bool lineUp, zoom;
  } cases[] = {{1, true, true}, {2, false, false}, {3, false, false}, {4, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    startMorning(c.day);
    auto& title = clip("startDayAnime");
    EXPECT_TRUE(title.visible());
    EXPECT_EQ(clip("startDayAnime.dayTitle").currentFrame(), c.day);
    // The title carries the number 5 - day, so it runs from 4 on day 1 down to 1 on day 4.
    EXPECT_THAT(text("startDayAnime.titleText"), testing::HasSubstr(std::to_string(5 - c.day)));
    EXPECT_EQ(round().child("charaAnime").visible(), c.lineUp);
    EXPECT_FALSE(round().child("speakFrameAnime").visible());
    // The title's run is still going after 40 frames, so the check below catches it in its blocked
    // state.
    w.tick(40);
    EXPECT_FALSE(reachable(title)) << "the title takes a tap only once its run has ended";
    ASSERT_TRUE(tapSoon(title));
    EXPECT_EQ(round().isUpAnimation, c.zoom);
    // The two openings exclude each other at this moment: with a zoom the speak frame stays
    // hidden, without one it is there as soon as the title has been tapped.
    EXPECT_EQ(round().child("speakFrameAnime").visible(), !c.zoom);
    w.tick(20);
    EXPECT_EQ(round().child("back").scaleX() > 1, c.zoom);
    EXPECT_EQ(clip("charaSpeakPop").visible(), c.zoom);
    EXPECT_FALSE(round().child("charaAnime").visible() && c.zoom) << "the line-up leaves once the portrait opens";
  }
}

TEST_F(RoundTest, AMorningEndsOnTheMapAndLeavesTheDayAsItWas) {
  startMorning(2);
  ASSERT_TRUE(tapSoon(round().child("startDayAnime")));
  // The class is tested before each step because next() goes through round(), which must not be
  // used once the map has taken over. Ten steps are the upper bound for the morning's talk.
  for (int i = 0; i < 10 && sc().getStartClass() == "RoundScene"; ++i) next();
  w.untilStarted("ResearchScene");
  EXPECT_EQ(so().getDayCount(), 2);
}

// A whole day of the fixture through the real scenes: the morning talk, the map (its opening talk,
// then the end of the research), the night meeting won through result and epilogue, the night
// between two days and the next morning.
TEST_F(RoundTest, ADayPlaysFromItsMorningThroughItsMeetingIntoTheNext) {
  startMorning(2);
  ASSERT_TRUE(tapSoon(round().child("startDayAnime")));
  for (int i = 0; i < 10 && sc().getStartClass() == "RoundScene"; ++i) next();
  w.untilStarted("ResearchScene");
  IFScene& map = *sc().getStartScene();
  auto& mapFrame = map.child<SpeakFrame>("speakFrame");
  // The map has its own speak frame, so next() cannot serve here. The steps are the same: let the
  // lockout pass, write the line out, tap, until the frame hides.
  for (int i = 0; i < 20 && mapFrame.visible(); ++i) {
    w.tick(8);
    mapFrame.speakTextWrite->textAllWrite();
    ASSERT_TRUE(tapSoon(mapFrame.tapTarget()));
  }
  holdDayItems(2);  // what the rooms would have given
  ASSERT_TRUE(tapSoon(map.child("finishResearchButton")));
  ASSERT_TRUE(tapSoon(map.child("finishResearchPop.finishResearchView.yesButton")));
  ASSERT_TRUE(tapSoon(map.child("goRoundView.goRoundButton"), 600));
  w.untilStarted("RoundScene");
  ASSERT_FALSE(round().isMorning());
  EXPECT_EQ(round().day(), 2);
  // The items are day 2's first two, numbers 11 and 12, which present() turns into slots 1 and 2.
  play({pick(1), item(11), pick(2), pick(2), item(12)});
  throughResultAndEpilogue();
  w.untilStarted("ChangeTimeScene");
  ASSERT_TRUE(tapSoon(sc().getStartScene()->child("nextButton"), 200));
  w.untilStarted("RoundScene");
  EXPECT_TRUE(round().isMorning());
  EXPECT_EQ(round().day(), 3);
}

TEST_F(RoundTest, EveryMeetingStartsAtFiftyAndTheBranchWaitsForItsFirstChange) {
  // Set before the meeting starts so that the test can tell a reset at the start from one made by
  // the first answer. The flag has to survive startNight() and fall only when the value changes to
  // 60.
  session().suspicionFull = true;  // left by a lost try of this night
  startNight(1);
  EXPECT_EQ(round().suspicionValue, 50);
  EXPECT_TRUE(session().suspicionFull) << "nothing resets the branch when a meeting starts";
  untilQuestion();
  give(pick(3));  // +10
  EXPECT_EQ(round().suspicionValue, 60);
  EXPECT_FALSE(session().suspicionFull);
  startNight(1);  // the same night again
  EXPECT_EQ(round().suspicionValue, 50);
  EXPECT_EQ(text("suspicionAnime.suspicion.valueText"), "50％");
  // The meter's picture has one frame for each ten points: 50 shows frame 5.
  EXPECT_EQ(clip("suspicionAnime.suspicion.mater").currentFrame(), 5);
  EXPECT_EQ(round().child<rt::TextField>("suspicionAnime.suspicion.valueText").getTextFormat(0).color, 0xA7CC21u);
}

// The arithmetic of a whole meeting on day 1 (questions: choice, item, the clamp question, choice,
// item; right items 1 and 2, Good −10, Bad +15; the lost continuation asks once more).
TEST_F(RoundTest, AnswersMoveTheSuspicionAndScoreTheNight) {
  struct Case {
    const char* what;
    std::vector<Answer> answers;
    // `suspicion` is the final value and `step` the frame of the meter's picture: the value
    // divided by ten and rounded down, but at least 1, so 0 gives 1, 35 gives 3 and 65 gives 6.
    // `success` loses 20 for each bad answer on day 1, so three leave 40. The stamp is 1 for the
    // case ending at 0, 2 for those at 30 and 35, and 3 for those at 65 and 70.
    int suspicion, step;
    uint32_t colour;
    int success, stamp;
  } cases[] = {
      {"all right answers", {pick(1), item(1), pick(1), pick(1), item(2)}, 0, 1, 0x13D007, 100, 1},
      {"neutral answers", {pick(2), item(1), pick(2), pick(2), item(2)}, 30, 3, 0x13D007, 100, 2},
      {"three bad answers", {pick(3), item(1), pick(2), pick(3), item(3), item(2)}, 65, 6, 0xF6E607, 40, 3},
      {"a wrong item asked again", {pick(1), item(5), item(1), pick(2), pick(2), item(2)}, 35, 3, 0x13D007, 80, 2},
      {"at 100 by wrong items, then saved", {pick(3), item(3), item(3), item(3), pick(1)}, 70, 7, 0xFDC701, 20, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts the same night anew in the same world. Holding the items again is
    // harmless, and the suspicion and the count of bad answers start afresh with the meeting.
    holdDayItems(1);
    startNight(1);
    play(c.answers);
    // Traced for the wrong item case: 50 - 10 = 40, the wrong item makes 55, the right one 45, the
    // two neutral choices leave it, and the last right item ends at 35. The fourth case goes 60,
    // 75, 90, then 105 held at 100, and the continuation's answer brings it to 70.
    EXPECT_EQ(round().suspicionValue, c.suspicion);
    EXPECT_FALSE(session().suspicionFull);
    // The value is already final, but the card opens only after the succeed run. The wait also
    // lets the last meter run pass its redraw, so the displayed number can be compared.
    for (int i = 0; i < 80 && !round().child("resultView").visible(); ++i) w.tick();
    ASSERT_TRUE(round().child("resultView").visible()) << "a survived meeting shows its result";
    EXPECT_EQ(clip("suspicionAnime.suspicion.mater").currentFrame(), c.step);
    auto& meter = round().child<rt::TextField>("suspicionAnime.suspicion.valueText");
    EXPECT_EQ(meter.text(), std::to_string(c.suspicion) + "％");
    EXPECT_EQ(meter.getTextFormat(0).color, c.colour);
    EXPECT_EQ(text("resultView.suceedPer"), std::to_string(c.success) + "%");
    EXPECT_EQ(text("resultView.suspicionPer"), std::to_string(c.suspicion) + "%");
    EXPECT_EQ(clip("resultView.stamp.image").currentFrame(), c.stamp);
    EXPECT_EQ(clip("resultView.stamp2.image").currentFrame(), c.stamp);
  }
}

TEST_F(RoundTest, SuspicionClampsAtBothEnds) {
  holdDayItems(1);
  startNight(1);
  untilQuestion();
  give(pick(1));  // 40
  untilQuestion();
  give(item(1));  // 30
  untilQuestion();
  // 30 - 60 would be -30. The floor keeps it at 0, and reaching the lower end does not set the
  // branch flag.
  give(pick(1));  // −60: 0, not below
  EXPECT_EQ(round().suspicionValue, 0);
  EXPECT_FALSE(session().suspicionFull);

  startNight(1);
  untilQuestion();
  give(pick(3));  // 60
  untilQuestion();
  give(item(1));  // 50
  untilQuestion();
  // 50 + 60 would be 110. Reaching the ceiling sets the branch flag at once, even before the meter
  // is redrawn.
  give(pick(3));  // +60: 100, not above, and the meeting's remaining questions give way
  EXPECT_EQ(round().suspicionValue, 100);
  EXPECT_TRUE(session().suspicionFull);
  // The end number belongs to the question that brought the value to 100, and it selects the
  // continuation that replaces the rest of the list.
  EXPECT_EQ(round().endNo, 3);
  w.tick(20);  // the rise's frame 16 shows it
  EXPECT_EQ(text("suspicionAnime.suspicion.valueText"), "100％");
  EXPECT_EQ(clip("suspicionAnime.suspicion.mater").currentFrame(), 10);
  EXPECT_EQ(round().child<rt::TextField>("suspicionAnime.suspicion.valueText").getTextFormat(0).color, 0xFD0601u);
  // The front entry of the list is the line on show. The order matters to the player: first the
  // lines of the chosen answer, then the continuation.
  EXPECT_EQ(frame().speakObjects.front().value("Body", ""), "问3：回答3。") << "the chosen answer plays first";
  next();
  EXPECT_EQ(frame().speakObjects.front().value("Body", ""), "结局1-3：等一下……")
      << "then the continuation of end number 3, in place of the remaining questions";
  untilQuestion();
  EXPECT_FALSE(round().isAutoSpeak);
  EXPECT_TRUE(round().isGameover);
}

TEST_F(RoundTest, ALaterFallInTheContinuationClearsTheBranch) {
  holdDayItems(1);
  startNight(1);
  // Each wrong item asks the same question again, which is why three answers in a row can be given
  // without any other question between them.
  answer({pick(3), item(3), item(3)});  // 60, 75, 90
  EXPECT_FALSE(session().suspicionFull);
  untilQuestion();
  give(item(3));  // 105: 100, and end number 2's continuation asks once more
  EXPECT_TRUE(session().suspicionFull);
  untilQuestion();
  EXPECT_EQ(frame().speakObjects.front().value("Body", ""), "最后一次机会，你怎么解释？");
  give(silence());  // the silent answer, −20, still shows as a rise
  // 100 - 20 = 80. The direction of the animation does not follow the sign here: silence shows a
  // rise even though the value falls and the branch is cleared.
  EXPECT_EQ(round().suspicionValue, 80);
  EXPECT_FALSE(session().suspicionFull) << "a later fall clears the branch";
  EXPECT_TRUE(round().child("upSuspicionAnime").visible());
  EXPECT_FALSE(round().child("downSuspicionAnime").visible());
  untilQuestion();
  EXPECT_FALSE(round().isAutoSpeak);
  EXPECT_TRUE(round().isClear) << "the meeting is survived";
}

TEST_F(RoundTest, AZeroAnswerFallsAndIsNotCounted) {
  startNight(1);
  untilQuestion();
  give(pick(2));  // its first line, now on show, carries the meter's moment
  // The middle answer changes the value by 0. Such an answer is neither bad nor a rise, so the
  // falling animation plays although the number stays at 50.
  EXPECT_EQ(round().badChoiceCount, 0);
  EXPECT_FALSE(round().isUpSuspicion);
  EXPECT_TRUE(round().child("downSuspicionAnime").visible());
  EXPECT_FALSE(round().child("upSuspicionAnime").visible());
}

TEST_F(RoundTest, TheMeterMovesOnlyAtFrameSixteenOfItsRun) {
  startNight(1);
  untilQuestion();
  give(pick(3));  // +10: the run starts with the answer's first line
  auto& up = clip("upSuspicionAnime");
  ASSERT_TRUE(up.visible());
  // The cover takes the taps for as long as the meter runs, so the player cannot tap the line away
  // before the number has moved.
  EXPECT_TRUE(round().child("noTouchView").visible());
  // give() returns with the run at frame 2, so 13 ticks reach frame 15, the last one with the old
  // number. One more reaches 16, where number and sound come together, and 46 more reach 62, where
  // the run hides itself.
  w.tick(13);
  EXPECT_EQ(up.currentFrame(), 15);
  EXPECT_EQ(text("suspicionAnime.suspicion.valueText"), "50％");
  w.tick(1);
  EXPECT_EQ(text("suspicionAnime.suspicion.valueText"), "60％");
  EXPECT_EQ(w.main->soundMaster->mySoundManager.se("suspicion1")->playFlg, 1);
  w.tick(46);
  EXPECT_EQ(up.currentFrame(), 62);
  EXPECT_FALSE(up.visible());
  EXPECT_FALSE(round().child("noTouchView").visible());
}

// The open point of a silent answer: its first line stays on screen, so the player reads what the
// silence caused; the meter rises whatever the value. Nothing but the silent answer counts: a tap on
// an answer button while the view closes is no second answer, also where no meter run covers the
// buttons (a silent answer whose first line carries no meter mark).
TEST_F(RoundTest, ATimedOutQuestionAppliesTheFourthAnswerAndItsFirstLineStays) {
  for (bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "the silent line carries the meter mark" : "the silent line carries no meter mark");
    // A deep copy, so that the edit touches neither the story held by the world nor the other pass
    // of the loop. It is installed before startNight(), since the meeting takes its lines from it.
    auto story = std::make_shared<json>(*w.story);
    // "Round" is indexed by day and "Choices" by button number, the fourth being the silent
    // answer. Only the mark on its first line is removed; the 15 points must be applied all the
    // same.
    if (!marked) (*story)["Round"][1]["Battle"][2]["Choices"][4]["After"][0].erase("ChangeSuspicion");
    pro().firstStoryObject = story;
    startNight(1);
    untilQuestion();
    auto& choices = round().child<ChoiceView>("choiceView");
    // This stops on the first frame after the time-out, while the choice view is still closing.
    // give(silence()) would wait until the view had gone and miss the moment under test.
    for (int i = 0; i < 400 && frame().textID == "CR"; ++i) w.tick();
    ASSERT_EQ(frame().textID, "T") << "the time-out moved the talk on";
    for (int k = 3; k >= 1; --k) {
      // Whether these taps land is not asserted, because with the mark the meter's cover takes
      // them and without it nothing does. What counts is the state afterwards: one bad answer and
      // exactly 15 points.
      w.tap(choices.child("choice" + std::to_string(k) + ".choiceImage.cellBack"));
      w.tick(2);
    }
    for (int i = 0; i < 100 && !round().popupView().viewQueue.empty(); ++i) w.tick();
    EXPECT_EQ(round().suspicionValue, 65) << "50 and the silent answer's 15, nothing else";
    EXPECT_EQ(round().badChoiceCount, 1);
    frame().speakTextWrite->textAllWrite();
    EXPECT_EQ(frame().speakTextWrite->targetTextField->text(), "问1：你为什么不说话？")
        << "the silent answer's first line is the one on screen";
    EXPECT_EQ(frame().speakObjects.front().value("Body", ""), "问1：你为什么不说话？");
    EXPECT_EQ(round().child("upSuspicionAnime").visible(), marked) << "the line's meter moment plays at once";
    // Outlasts the meter's run of 62 frames, so its cover is gone when the next line is tapped
    // for.
    w.tick(70);
    next();
    EXPECT_EQ(frame().speakObjects.front().value("Body", ""), "问1：沉默就是回答。")
        << "no other answer's lines were spliced in";
  }
}

TEST_F(RoundTest, ARightItemKeepsItsMarkerThroughItsLinesAndAWrongOneAsksAgain) {
  // With all ten items held, the wrong item is refused by the question itself and not by an empty
  // slot.
  holdDayItems(1);
  startNight(1);
  untilQuestion();
  give(pick(1));
  untilQuestion();
  give(item(4));  // wrong
  EXPECT_FALSE(round().child("useItemAnime").visible());
  EXPECT_TRUE(round().child("upSuspicionAnime").visible()) << "the reply's first line carries the meter's moment";
  EXPECT_EQ(round().badChoiceCount, 1);
  untilQuestion();
  EXPECT_EQ(frame().textID, "UI") << "the same question again";
  give(item(1));  // right: two lines
  auto& marker = round().child("useItemAnime");
  EXPECT_TRUE(marker.visible());
  // The count takes in both items presented, the wrong one and the right one, whereas the count of
  // bad answers stays at 1.
  EXPECT_EQ(round().useItemCount, 2);
  EXPECT_TRUE(round().child("downSuspicionAnime").visible()) << "a right item's fall, with its first line";
  w.tick(70);
  next();
  EXPECT_TRUE(marker.visible()) << "the second line of the reaction";
  w.tick(70);
  next();
  EXPECT_FALSE(marker.visible()) << "the talk has moved past the reaction";
  EXPECT_EQ(round().badChoiceCount, 1) << "a right item is never a bad answer";
}

// A wrong item whose question has no words for it goes straight back to the question, which is
// asked with its grid as every time: the next tap does not pass it over.
TEST_F(RoundTest, AQuestionAskedAgainWithoutWrongItemWordsOpensItsGrid) {
  // The question may have an empty list or no key at all, and both must behave alike. The story is
  // edited and installed before the night starts.
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "an empty \"Excepting\"" : "no \"Excepting\"");
    auto story = std::make_shared<json>(*w.story);
    json& question = (*story)["Round"][1]["Battle"][4];
    ASSERT_EQ(question.value("ID", ""), "UI");
    if (listed)
      question["Excepting"] = json::array();
    else
      question.erase("Excepting");
    pro().firstStoryObject = story;
    holdDayItems(1);
    startNight(1);
    untilQuestion();
    give(pick(1));
    untilQuestion();
    give(item(4));  // wrong
    // With no reply line between, the code stays "UI" throughout, so it cannot show that the
    // question was asked again. The grid coming back into the popup queue can.
    for (int i = 0; i < 40 && round().popupView().viewQueue.empty(); ++i) w.tick();
    EXPECT_EQ(frame().textID, "UI") << "the same question again";
    ASSERT_EQ(round().popupView().viewQueue.size(), 1u) << "with its grid";
    // The back of the queue is the view on top; views beneath it stay in the queue.
    EXPECT_EQ(round().popupView().viewQueue.back(), &clip("useItemPop"));
    EXPECT_EQ(round().suspicionValue, 55) << "40 and the wrong item's 15";
    give(item(1));
    EXPECT_EQ(frame().speakObjects.front().value("Body", ""), "问2：原来是这个。") << "answered with the right item";
  }
}

TEST_F(RoundTest, EmptySlotsDoNothingAndTheItemBarRefillsOnlyOnAPageChange) {
  so().setItemInItemList(1, true);
  startNight(1);
  auto& bar = round().child<rt::Sprite>("itemList");
  // A slot's icon holder has one child when the item is held and none otherwise, so the count of
  // children tells whether the icon was drawn.
  auto icon = [&](int j) { return bar.child<rt::Sprite>("item" + std::to_string(j) + ".iconImage").numChildren(); };
  EXPECT_EQ(icon(1), 1u);
  EXPECT_EQ(icon(2), 0u);
  untilQuestion();
  give(pick(1));
  untilQuestion();
  ASSERT_EQ(frame().textID, "UI");
  auto& grid = round().child<UseItemView>("useItemPop.useItemView");
  SoundMaster& sound = *w.main->soundMaster;
  // Earlier taps in the meeting may have left the flag set. Clearing it makes a 1 below mean that
  // the empty slot played the sound.
  sound.mySoundManager.se("choice")->playFlg = 0;
  ASSERT_TRUE(tapSoon(grid.child("item3")));
  // Long enough for a detail view to open, if the tap had wrongly asked for one.
  w.tick(30);
  EXPECT_EQ(round().popupView().viewQueue.size(), 1u) << "no detail for an item not held";
  EXPECT_EQ(sound.mySoundManager.se("choice")->playFlg, 0) << "and no sound";

  so().setItemInItemList(2, true);  // gained while the meeting runs
  EXPECT_EQ(icon(2), 0u);
  present(1);
  ASSERT_TRUE(tapSoon(bar.child("rightArrow")));
  // The bar shows five items to a page, so its slot 2 now stands for item 7, which is not held.
  // Item 2 itself appears only when page 1 is drawn again.
  EXPECT_EQ(icon(2), 0u) << "page 2 holds items 6 to 10";
  ASSERT_TRUE(tapSoon(bar.child("leftArrow")));
  EXPECT_EQ(icon(2), 1u) << "back on page 1 the new item shows";
}

TEST_F(RoundTest, TheDetailShowsTheItemAndCancelReturnsToTheGrid) {
  holdDayItems(1);
  startNight(1);
  untilQuestion();
  give(pick(1));
  untilQuestion();
  auto& grid = round().child<UseItemView>("useItemPop.useItemView");
  ASSERT_TRUE(tapSoon(grid.child("item1")));
  auto& detail = round().child<ItemDetailView>("itemDetailPop.itemDetailView");
  EXPECT_EQ(detail.selectedNo, 1);
  EXPECT_EQ(detail.child<rt::TextField>("itemDetailAria.titleText").text(), "物品1");
  // The detail opens on top of the grid and both stay queued. Cancel removes only the upper one,
  // while presenting the item clears the two together.
  EXPECT_EQ(round().popupView().viewQueue.size(), 2u);
  ASSERT_TRUE(tapSoon(detail.child("cancelButton")));
  w.tick(20);
  ASSERT_EQ(round().popupView().viewQueue.size(), 1u);
  EXPECT_EQ(round().popupView().viewQueue.back(), &clip("useItemPop"));
  EXPECT_EQ(frame().textID, "UI") << "nothing was presented";
  present(1);
  EXPECT_TRUE(round().popupView().viewQueue.empty()) << "presenting removes both views at once";
}

TEST_F(RoundTest, TheLogOpensOverTheItemChoiceAndTheKeysReachTheFrame) {
  holdDayItems(1);
  startNight(1);
  untilQuestion();
  give(pick(1));
  // Lets the meter's run from the answer end first, since its cover takes the taps and the key
  // acts as a tap on the frame.
  w.tick(70);
  std::string before = frame().speakObjects.front().dump();
  frame().speakTextWrite->textAllWrite();
  w.stage().keyDown("Space");
  // Whole entries are compared as text, so any step to another line shows, whatever that line
  // says.
  EXPECT_NE(frame().speakObjects.front().dump(), before) << "Space taps the meeting's speak frame";
  untilQuestion();
  auto& grid = round().child<UseItemView>("useItemPop.useItemView");
  ASSERT_TRUE(tapSoon(grid.child("logButton")));
  EXPECT_EQ(round().popupView().viewQueue.size(), 2u);
  EXPECT_EQ(round().popupView().viewQueue.back(), &clip("logPop"));
  ASSERT_TRUE(tapSoon(round().child("logPop.logView.closeButton")));
  w.tick(20);
  ASSERT_EQ(round().popupView().viewQueue.size(), 1u);
  EXPECT_EQ(round().popupView().viewQueue.back(), &clip("useItemPop"));
  EXPECT_FALSE(round().popupView().finishAnimationFunction) << "the grid's after-close action cleared itself";
  present(1);
  EXPECT_TRUE(round().child("useItemAnime").visible());
}

// Played as a script plays a player's input: wheel turns over the lines and the page keys.
struct ScriptHost : rt::InputScript::Host {
  // Not owned. It has to point to the scene before a script runs, because the script resolves its
  // object paths from it. The remaining overrides are stubs the interface demands.
  rt::DisplayObject* root = nullptr;
  rt::DisplayObject* pathRoot() override { return root; }
  std::string currentSceneName() override { return ""; }
  rt::Status shot(const std::string&) override { return rt::Status::success(); }
  void suspend() override {}
  void resume(double) override {}
  void quit() override {}
};

TEST_F(RoundTest, TheWheelAndThePageKeysScrollTheOpenLog) {
  holdDayItems(1);
  startNight(1);
  untilQuestion();
  give(pick(1));
  untilQuestion();
  // Enough lines to overflow the window; with a short log the scroll limits would hide the steps
  // measured below.
  for (int i = 0; i < 32; ++i) w.main->soManager->setSpeakLog("叶知夏", "第" + std::to_string(i + 1) + "句。");
  auto& grid = round().child<UseItemView>("useItemPop.useItemView");
  ASSERT_TRUE(tapSoon(grid.child("logButton")));
  w.tick(20);
  auto& log = round().child<LogView>("logPop.logView");
  MyScroll& scroll = *log.scrollView;
  rt::Sprite& lines = log.child<rt::Sprite>("logAria");
  double page = scroll.VIEW_AREA_MAX_Y - scroll.VIEW_AREA_MIN_Y;
  // Two wheel notches and one page up have to fit without touching the far limit, otherwise the
  // exact positions checked below would be cut short.
  ASSERT_GT(scroll.DISTANCE, page + 2 * MyScroll::kWheelStep) << "a full log is longer than its window";
  // The content moves and the window stays: MIN_Y shows the newest lines and MAX_Y the oldest, so
  // scrolling back toward the start increases y.
  ASSERT_DOUBLE_EQ(lines.y(), scroll.MIN_Y) << "it opens on the newest lines";
  rt::Point over;
  std::string why;
  ASSERT_TRUE(w.stage().findTapPoint(lines, over, why)) << why;
  auto run = [&](const std::string& text) {
    rt::InputScript script;
    ScriptHost host;
    host.root = &round();
    ASSERT_TRUE(script.parse(text, "log.txt").ok());
    // One call before a frame has to carry out the whole script, which works because none of these
    // commands waits. The ticks after it let any remaining motion show up.
    ASSERT_EQ(script.beforeFrame(w.stage(), host), rt::InputScript::Step::Finished) << script.error();
    w.tick(30);  // nothing coasts afterwards
  };
  // The coordinates put the pointer over the lines. Later scripts leave them out and use the
  // position this one set.
  run("wheel 2 " + std::to_string(over.x) + " " + std::to_string(over.y));
  EXPECT_DOUBLE_EQ(lines.y(), scroll.MIN_Y + 2 * MyScroll::kWheelStep) << "two notches back toward the start";
  run("wheel -1");  // where the pointer was left
  EXPECT_DOUBLE_EQ(lines.y(), scroll.MIN_Y + MyScroll::kWheelStep);
  run("key PageDown");
  // The list stood one notch above the end, less than a page, so a full page would overshoot and
  // is held at MIN_Y.
  EXPECT_DOUBLE_EQ(lines.y(), scroll.MIN_Y) << "a page toward the end stops on the end";
  run("key PageUp");
  EXPECT_DOUBLE_EQ(lines.y(), scroll.MIN_Y + page);
  run("key PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp\nkey PageUp");
  EXPECT_DOUBLE_EQ(lines.y(), scroll.MAX_Y) << "and pages back stop on the start";
  EXPECT_DOUBLE_EQ(scroll.getNowPercent(), 1);
  ASSERT_TRUE(tapSoon(log.child("closeButton")));
  w.tick(20);
  // The position is taken after closing, and the log was left at its start. A page down would have
  // plenty of room to move it, so an unchanged y means the key was ignored.
  double shut = lines.y();
  run("key PageDown");
  EXPECT_DOUBLE_EQ(lines.y(), shut) << "a closed log does not scroll";
}

TEST_F(RoundTest, AdAreasShowOnlyWhenAdsAreAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "ads allowed" : "no ads");
    // Set before the meeting starts. The same flag governs the ad areas of both the item grid and
    // the result card.
    w.main->adManager->checkOKFlg = allowed ? 1 : 0;
    holdDayItems(1);
    startNight(1);
    untilQuestion();
    give(pick(1));
    untilQuestion();
    auto& grid = round().child<UseItemView>("useItemPop.useItemView");
    w.tick(20);
    EXPECT_EQ(grid.child("adBack").visible(), allowed);
    give(item(1));
    // The first two questions are answered above so that the grid can be inspected on the way;
    // these are the remaining three.
    play({pick(2), pick(2), item(2)});
    for (int i = 0; i < 80 && !round().child("resultView").visible(); ++i) w.tick();
    EXPECT_EQ(round().child("resultView.adBack").visible(), allowed);
  }
}

TEST_F(RoundTest, ADetailOfAnItemNotHeldShowsDashes) {
  startNight(1);
  auto& detail = round().child<ItemDetailView>("itemDetailPop.itemDetailView");
  // Called directly, because the grid opens no detail for an item that is not held, so this state
  // cannot be reached by tapping a slot.
  detail.showView(7);
  EXPECT_EQ(detail.child<rt::TextField>("itemDetailAria.titleText").text(), "---");
  EXPECT_EQ(detail.child<rt::TextField>("itemDetailAria.detailText").text(), "---");
  EXPECT_EQ(detail.child<rt::Sprite>("itemDetailAria.detailIcon").numChildren(), 0u);
}

TEST_F(RoundTest, AWonNightIsSavedAndLeadsToTheNextMorning) {
  holdDayItems(1);
  startNight(1);
  // Taken before the night so that the test checks a step of one for each status and does not
  // depend on their starting values.
  int room = so().getRoomStatus(), locks = so().getLockStatus();
  so().setLastEventString("发生了某事");
  play({pick(1), item(1), pick(2), pick(3), item(2)});  // 30, one bad answer
  EXPECT_TRUE(round().child("succeedAnime").visible());
  EXPECT_FALSE(round().child("retryButton").visible()) << "an ended meeting cannot be given up";
  throughResultAndEpilogue();
  w.untilStarted("ChangeTimeScene");
  EXPECT_EQ(so().getDayCount(), 2);
  EXPECT_TRUE(so().getClearDay(1));
  Array result = so().getResultInfo(1);
  ASSERT_EQ(result.length(), 2u);
  // Entry 0 is the success rate and entry 1 the suspicion: one bad answer on day 1 leaves 100 - 20
  // = 80, and the meeting ended at 30.
  EXPECT_EQ(result.at(0)->asInt(), 80);
  EXPECT_EQ(result.at(1)->asInt(), 30);
  EXPECT_EQ(so().getRoomStatus(), room + 1);
  EXPECT_EQ(so().getLockStatus(), locks + 1);
  EXPECT_EQ(so().getLastEventString(), "");
  EXPECT_EQ(session().timeOfDay, TimeStatus::DAY_TIME);
  EXPECT_FALSE(so().getGettingBadend(1));
}

TEST_F(RoundTest, TheResultCardRunsThroughItsFrames) {
  holdDayItems(1);
  startNight(1);
  play({pick(1), item(1), pick(2), pick(2), item(2)});
  auto& succeed = clip("succeedAnime");
  ASSERT_TRUE(succeed.visible());
  auto& result = clip("resultView");
  for (int i = 0; i < 100 && !result.visible(); ++i) w.tick();
  // The loop ticks one frame at a time and stops as the card appears, so the frame read here is
  // exactly the one that handed over.
  ASSERT_EQ(succeed.currentFrame(), 75) << "the card follows the succeed run's frame 75";
  EXPECT_FALSE(succeed.visible());
  MySoundManager& sounds = w.main->soundMaster->mySoundManager;
  struct Step {
    int frame;
    bool success, suspicion, ok;
    const char* sound;
  } steps[] = {{2, false, false, false, nullptr}, {16, false, false, false, "shu"}, {34, false, false, false, nullptr},
               {35, true, false, false, nullptr}, {45, true, false, false, "shu"},  {62, true, false, false, nullptr},
               {63, true, true, false, nullptr},  {80, true, true, false, "don"},   {89, true, true, false, nullptr},
               {90, true, true, true, nullptr}};
  for (const Step& st : steps) {
    SCOPED_TRACE("frame " + std::to_string(st.frame));
    // Cleared before running on to the step's frame, so the flag proves that the sound started
    // since the previous step. "shu" is played twice, and without this the second check would pass
    // on the first one's flag.
    if (st.sound) sounds.se(st.sound)->playFlg = 0;
    while (result.currentFrame() < st.frame) w.tick();
    ASSERT_EQ(result.currentFrame(), st.frame);
    EXPECT_EQ(round().child("resultView.suceedPer").visible(), st.success);
    EXPECT_EQ(round().child("resultView.suspicionPer").visible(), st.suspicion);
    EXPECT_EQ(round().child("resultView.okButton").visible(), st.ok);
    if (st.sound) {
      EXPECT_EQ(sounds.se(st.sound)->playFlg, 1);
    }
  }
  w.tick(5);
  EXPECT_EQ(result.currentFrame(), 90) << "the card stops there";
}

TEST_F(RoundTest, DayThreeCountsSixteenPerBadAnswer) {
  startNight(3);
  play({pick(3), pick(3), pick(3), pick(3), pick(3), pick(3)});
  EXPECT_EQ(round().badChoiceCount, 6);
  for (int i = 0; i < 80 && !round().child("resultView").visible(); ++i) w.tick();
  // Six bad answers at 16 each make 96, which leaves 4. At day 1's rate of 20 the same six would
  // go below zero.
  EXPECT_EQ(text("resultView.suceedPer"), "4%");
}

TEST_F(RoundTest, TheLastDayEndsInTheEndingItemFortyFourDecides) {
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "item 44 held" : "without item 44");
    holdDayItems(5);
    // This has to follow holdDayItems(5), which has just given items 41 to 50 and so item 44 as
    // well.
    so().setItemInItemList(44, held);
    startNight(5);
    play({pick(1), item(41), pick(2), pick(2), item(42)});
    throughResultAndEpilogue();
    w.untilStarted("ENDScene");
    // There is no sixth morning: the won night leads to the ending scene, and the ending chosen is
    // both handed over in the request and saved.
    EXPECT_EQ(so().getDayCount(), 5) << "the day count stays 5";
    const EndingRequest& played = static_cast<ENDScene*>(sc().getStartScene())->request();
    EXPECT_EQ(played.ending, held ? 2 : 1);
    EXPECT_EQ(so().getEnding(), held ? 2 : 1);
    EXPECT_TRUE(played.isEnding);
  }
}

TEST_F(RoundTest, ALostNightRecordsItsBadEndAndHandsOverToTheEnding) {
  holdDayItems(2);
  startNight(2);
  play({pick(3), item(11), pick(3)});  // 100 on the clamp question, whose end number is 3
  EXPECT_TRUE(session().suspicionFull);
  EXPECT_TRUE(round().isGameover);
  w.untilStarted("ENDScene");
  // The fifteen bad ends are numbered through, three to a day: day 2 with end number 3 gives 3 * 1
  // + 3 = 6. The request still carries day and end number separately.
  EXPECT_TRUE(so().getGettingBadend(6));
  for (int b : {1, 2, 3, 4, 5, 7}) EXPECT_FALSE(so().getGettingBadend(b)) << b;
  const EndingRequest& played = static_cast<ENDScene*>(sc().getStartScene())->request();
  EXPECT_FALSE(played.isEnding);
  EXPECT_EQ(played.badEndDay, 2);
  EXPECT_EQ(played.badEnd, 3);
  // A lost night does not advance the day.
  EXPECT_EQ(so().getDayCount(), 2);
}

TEST_F(RoundTest, GivingUpLeadsToGameOverWithoutABadEnd) {
  startNight(1);
  ASSERT_TRUE(tapSoon(round().child("retryButton")));
  auto& no = round().child("retryPop.retryView.noButton");
  // Declining has to empty the popup queue and leave the meeting running, which is shown by the
  // retry button taking a tap again.
  ASSERT_TRUE(tapSoon(no));
  w.tick(20);
  EXPECT_TRUE(round().popupView().viewQueue.empty());
  ASSERT_TRUE(tapSoon(round().child("retryButton")));
  ASSERT_TRUE(tapSoon(round().child("retryPop.retryView.yesButton")));
  w.untilStarted("GameoverScene");
  // Covers the bad ends of all five days, since giving up records none of them.
  for (int b = 1; b <= 15; ++b) EXPECT_FALSE(so().getGettingBadend(b)) << b;
  EXPECT_EQ(so().getDayCount(), 1);
}

TEST_F(RoundTest, AReplayReturnsToTheSceneThatOpenedItAndChangesNothing) {
  // Day 4 at night differs from the replayed day 1, so a replay that wrote its own day into the
  // saved data would show.
  so().setDayCount(4);
  session().timeOfDay = TimeStatus::NIGHT;
  sc().toScene("ChangeTimeScene");
  w.untilStarted("ChangeTimeScene");
  for (bool skip : {true, false}) {
    SCOPED_TRACE(skip ? "skipped" : "played to its end");
    // The replay is added on top of the running scene instead of replacing it, which is why that
    // scene can be returned to. The second pass starts from what the first one left.
    sc().addScene(MeetingRequest::replayOf(1));
    w.untilStarted("RoundScene");
    EXPECT_EQ(round().day(), 1);
    EXPECT_TRUE(round().child("skipButton").visible());
    if (skip) {
      ASSERT_TRUE(tapSoon(round().child("skipButton")));
    } else {
      for (int i = 0; i < 10 && sc().getStartClass() == "RoundScene"; ++i) next();
    }
    w.untilStarted("ChangeTimeScene");
    EXPECT_EQ(so().getDayCount(), 4);
    EXPECT_EQ(session().timeOfDay, TimeStatus::NIGHT);
  }
}

TEST_F(RoundTest, TheMeetingsHooksCarryOutTheirScript) {
  auto story = std::make_shared<json>(*w.story);
  json& day = (*story)["Round"][1];
  // Spoken lines stand between the hooks, so each effect can be checked at a known line. The
  // closing line is there to be replaced: it must never come up, because the hook before it swaps
  // the whole list.
  day["Battle"] = json::parse(R"([
    {"ID":"T","Name":"沈砚秋","Body":"看看这个。"},
    {"ID":"RF","Name":"showGlassItemView"},
    {"ID":"T","Name":"沈砚秋","Body":"一只玻璃杯。"},
    {"ID":"RF","Name":"closeGlassItemView"},
    {"ID":"T","Name":"沈砚秋","Body":"收起来吧。"},
    {"ID":"RF","Name":"restartDownAnimationForSuspicion"},
    {"ID":"T","Name":"沈砚秋","Body":"换个话题。"},
    {"ID":"CBI","Name":"BgHall"},
    {"ID":"T","Name":"沈砚秋","Body":"到大厅来。","Flash":true},
    {"ID":"CBINT","Name":"BgStairs"},
    {"ID":"T","Name":"沈砚秋","Body":"楼梯上。"},
    {"ID":"RF","Name":"setRoundSpeakObject"},
    {"ID":"T","Name":"沈砚秋","Body":"这一句被换掉了。"}])");
  // A list of talks, each of them a list of entries.
  day["Red"] = json::parse(R"([[{"ID":"T","Name":"沈砚秋","Body":"红色的分支。"}]])");
  pro().firstStoryObject = story;
  startNight(1);
  auto body = [&] { return frame().speakObjects.front().value("Body", ""); };
  next();
  EXPECT_EQ(body(), "一只玻璃杯。") << "the picture opens and the talk goes on at once";
  GetItemView* glass = nullptr;
  // The picture view is found by its type among the scene's direct children.
  for (rt::DisplayObject* c : round().children())
    if (auto* v = dynamic_cast<GetItemView*>(c)) glass = v;
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->x(), -100);
  EXPECT_EQ(glass->y(), -100);
  EXPECT_TRUE(glass->showing);
  next();
  EXPECT_EQ(body(), "收起来吧。");
  w.tick(30);
  EXPECT_FALSE(glass->showing) << "closed by its hook";
  next();
  auto& down = clip("downSuspicionAnime");
  EXPECT_TRUE(down.visible());
  // Frame 16 is where the number changes and the sound plays. Entering at 17 shows the movement
  // again without repeating either.
  EXPECT_EQ(down.currentFrame(), 17) << "replayed past its redraw and sound";
  EXPECT_EQ(frame().textID, "RF") << "the talk waits for a tap";
  // From frame 17 the run needs 45 more frames to reach its end at 62.
  w.tick(50);
  EXPECT_FALSE(down.visible());
  next();
  EXPECT_EQ(body(), "换个话题。");
  auto& back = round().child<rt::Sprite>("back");
  auto backSymbol = [&] {
    // An empty background or a picture without a symbol gives an empty name, so the comparison
    // fails cleanly instead of following a null pointer.
    auto* pic = back.numChildren() ? dynamic_cast<rt::MovieClip*>(back.getChildAt(0)) : nullptr;
    return pic && pic->symbol() ? pic->symbol()->name : std::string();
  };
  EXPECT_EQ(backSymbol(), "BgRoundMeeting");
  next();  // "CBI": the short fade, the picture swapped at its darkest point
  EXPECT_TRUE(round().child("noTouchView").visible()) << "the fade takes the taps";
  // The swap falls on the thirteenth tick of the fade, and the speak frame returns with the next
  // line after thirteen more.
  w.tick(12);
  EXPECT_EQ(backSymbol(), "BgRoundMeeting");
  w.tick(1);
  EXPECT_EQ(backSymbol(), "BgHall");
  EXPECT_FALSE(round().child("speakFrameAnime").visible());
  w.tick(13);
  EXPECT_TRUE(round().child("speakFrameAnime").visible());
  EXPECT_EQ(body(), "到大厅来。");
  EXPECT_TRUE(round().child("flashAnime").visible()) << "the line's white flash";
  next();  // "CBINT": swapped at once, and the next line with it
  EXPECT_EQ(backSymbol(), "BgStairs");
  EXPECT_EQ(body(), "楼梯上。");
  next();
  EXPECT_EQ(body(), "红色的分支。") << "the list became the day's \"Red\" talk";
  next();
  EXPECT_FALSE(round().isAutoSpeak);
}

TEST_F(RoundTest, TheStageShakesThroughItsTable) {
  holdDayItems(1);
  startNight(1);
  untilQuestion();
  give(pick(1));
  untilQuestion();
  give(item(1));
  // The shake is an "RF" entry in the lines after the right item. The loop stops on it before any
  // further tick, so the samples begin with the shake's first count.
  for (int i = 0; i < 10 && frame().textID != "RF"; ++i) next();
  ASSERT_EQ(frame().functionName, "startStageQuake");
  std::vector<std::pair<int, int>> seen;
  for (int i = 0; i < 11; ++i) {
    w.tick();
    // The shake moves the scene itself. One position is taken per tick and compared as a whole
    // sequence, so a skipped, repeated or swapped count fails.
    seen.push_back({int(round().x()), int(round().y())});
  }
  // Counts 1 to 10 of the shake, then its end at count 11 back in place.
  const std::vector<std::pair<int, int>> table = {{10, -5}, {-5, 10}, {10, 0}, {10, 5}, {0, -5}, {-5, 5},
                                                  {-3, -2}, {2, 1},   {1, -1}, {0, 0},  {0, 0}};
  EXPECT_EQ(seen, table);
}

TEST(RoundHooks, TheStoryCheckerListsExactlyTheMeetingsHooks) {
  std::set<std::string> hooks = storyOperations()["meeting"];
  EXPECT_THAT(hooks, testing::UnorderedElementsAre("startStageQuake", "restartUpAnimationForSuspicion",
                                                   "restartDownAnimationForSuspicion", "showGlassItemView",
                                                   "closeGlassItemView", "setRoundSpeakObject"));
  // A hook the checker accepts must also be found by the scene at run time; a name known to the
  // checker alone would pass as valid and then do nothing known to the meeting.
  for (const std::string& h : hooks) EXPECT_NE(RoundScene::operationTable().find(h), nullptr) << h;
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

// A night's closing text is read once: the typewriter must never scroll its first lines away.
TEST(ShippedClosingTexts, EachFitsTheEpilogueWhole) {
  GameWorld w;
  std::shared_ptr<const nlohmann::json> story;
  // The texts come from the source assets, so the real wording is measured and not the fixture's
  // story.
  ASSERT_TRUE(StoryFile::load(std::string(QM_SOURCE_ASSETS) + "/TextFile/FirstDay.json", story).ok());
  auto epilogue = w.library.instantiate("RoundEpilogue");
  auto& field = static_cast<rt::Sprite&>(*epilogue).child<rt::TextField>("epilogueText");
  // Keeps a pointer to the field, which belongs to the epilogue clip; the clip is declared earlier
  // and so outlives the typewriter.
  TextWrite typewriter(&field);
  for (int day = 1; day <= 5; ++day) {
    std::string body = (*story)["Round"][day]["End"][0]["Body"].get<std::string>();
    // One typewriter and one field serve all five days, so the previous day's text has to go
    // first.
    typewriter.clearText();
    typewriter.addText(body);
    typewriter.writeStart();
    typewriter.textAllWrite();
    std::string shown, written;
    // Joins the lines the field still holds. If the typewriter had scrolled, the first lines would
    // be missing here and the comparison would fail.
    for (int i = 0; i < field.numLines(); ++i) shown += field.lineText(i);
    // Split into whole characters, since the text is not plain ASCII. Line breaks are left out
    // because the field's lines are joined without them, and the body is trimmed so that blanks
    // around it do not count.
    for (const std::string& c : TextWrite::characters(MyUtil::trim(body)))
      if (c != "\r" && c != "\n") written += c;
    EXPECT_EQ(shown, written) << "day " << day << ": " << field.numLines() << " lines of " << typewriter.lineMax;
  }
}

}  // namespace
}  // namespace qm::test
