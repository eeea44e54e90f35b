/*
 * Runs the choice popup and the speech log inside a small test scene and checks them to the frame.
 * Host stands in for the story scene: the choice view reports an answer to it, Host records the
 * answer and passes a button's number back to the view, which then closes and calls
 * finishCloseViewFunction. A popup is pushed on the stack before it is shown, and frames() must
 * run the stack's and the view's loops for it to open, count or close. The log tests reuse the
 * same scene and stack, and feed the log through the shared object manager.
 */
#include <gmock/gmock.h>

#include <memory>

#include "../common/GameWorld.h"
#include "runtime/display/TextField.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/TextWrite.h"
#include "ui/PopupView.h"

namespace qm::test {
namespace {

using json = nlohmann::json;

// Answers arrive by two roads, a tap through onChoiceButton and the time-out directly, and both
// end in startCloseChoiceAnimation, so the answers list shows every one, duplicates included. Only
// 1 to 3 go back to the view, since 4 is the time-out answer and has no button. The two pointers
// must be set before the first answer.
struct Host : ChoiceHost {
  PopupView* stack = nullptr;
  ChoiceView* view = nullptr;
  std::vector<int> answers;
  bool up = false;
  PopupView& popupView() override { return *stack; }
  void onChoiceButton(rt::PointerEvent& e) override {
    int key = Main::getInstance()->myClickManager->getKey(e);
    startCloseChoiceAnimation(key);
  }
  void startCloseChoiceAnimation(int selectNo) override {
    answers.push_back(selectNo);
    if (selectNo < 4) view->onChoiceButton(selectNo);
  }
  void setUpSuspicion(bool v) override { up = v; }
};

struct PopupsTest : ::testing::Test {
  GameWorld w{std::vector<std::string>{std::string(QM_TEST_FIXTURES) + "/library/story_test.json"}, QM_BUILD_ASSETS};
  rt::MovieClip* scene = nullptr;
  Host host;
  int closed = 0;
  std::weak_ptr<int> heldWatch;
  bool heldAfterClearing = false;
  void SetUp() override {
    scene = static_cast<rt::MovieClip*>(w.stage().addChild(w.library.instantiate("TestStoryScene")));
    host.stack = &scene->child<PopupView>("popupView");
    host.view = &scene->child<ChoiceView>("choiceView");
    host.stack->_init(scene, w.clicks());
    host.view->_ini(&host);
    host.view->finishCloseViewFunction = [this] { ++closed; };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      w.tick();
      host.stack->play_loop();
      host.view->play_loop();
    }
  }
  void ask(const char* choices, bool stopwatch) {
    host.stack->pushNewView(host.view);
    host.view->showChoiceView(json::parse(choices), stopwatch);
    frames(33);  // the opening runs to frame 35
  }
  // Taps the middle of the button's background. The bounds are taken anew for each tap, so the
  // point follows a button that has moved during the close run.
  void tapButton(int i) {
    rt::DisplayObject& cell = host.view->child("choice" + std::to_string(i) + ".choiceImage.cellBack");
    rt::Rect b = cell.getBounds(nullptr);
    w.stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    w.stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
  }
  MySound* se(const char* n) { return w.main->soundMaster->mySoundManager.se(n); }
};

// The first element is the heading, so the answers have indexes 1 to 3. The third has no "After"
// and must not become a button.
const char* kTwo = R"(["选项",{"Body":"在房间里","After":[]},{"Body":"在书房","After":[]},{"Body":"不说"}])";
// The fourth answer has no "Body": it is the one applied when the stopwatch runs out, and its
// index is the 4 that Host records.
const char* kRound = R"(["选项",{"Body":"一","Value":-5,"After":[]},{"Body":"二","Value":5,"After":[]},
                         {"Body":"三","Value":10,"After":[]},{"Value":15,"After":[]}])";

TEST_F(PopupsTest, OnlyAnswersWithAnAfterBecomeButtons) {
  ask(kTwo, false);
  EXPECT_TRUE(host.view->child("choice1").visible());
  EXPECT_TRUE(host.view->child("choice2").visible());
  EXPECT_FALSE(host.view->child("choice3").visible());
  EXPECT_EQ(host.view->child<rt::TextField>("choice2.choiceImage.textBody").text(), "在书房");
  EXPECT_FALSE(host.view->child("stopwatchAnime").visible());
}

TEST_F(PopupsTest, ChoosingMovesTheOthersAwayAndHandsBackAfterThirtySevenFrames) {
  ask(kRound, true);
  ASSERT_TRUE(host.view->isStartStopwatch);
  EXPECT_EQ(se("clock")->playFlg, 1);
  tapButton(2);
  EXPECT_EQ(host.answers, std::vector<int>{2});
  EXPECT_EQ(host.view->child<rt::MovieClip>("choice2").currentFrame(), 1) << "the chosen middle button stays";
  EXPECT_EQ(host.view->child<rt::MovieClip>("choice1").currentLabel(), "moveNoChoice");
  EXPECT_EQ(host.view->child<rt::MovieClip>("choice3").currentLabel(), "moveNoChoice");
  EXPECT_EQ(se("clock")->playFlg, 0);
  EXPECT_EQ(se("choice")->playFlg, 1);
  frames(36);
  EXPECT_EQ(closed, 0);
  frames(1);
  EXPECT_EQ(closed, 1) << "the scene continues on the 37th frame, without waiting for the closing run";
}

// The count stands at 1 when ask() returns, so each frames() call adds to that: 1 + 159 = 160 is
// still calm, 161 starts the hurry, the next 5 + 1 frames reach 167, and 240 - 167 = 73 more reach
// 240 with no answer yet. One further frame is the 241st. Unlike a tapped answer, the time-out
// calls the close callback in that same frame.
TEST_F(PopupsTest, TheStopwatchHurriesThenAppliesTheFourthAnswer) {
  ask(kRound, true);
  auto& hurry = host.view->child<rt::MovieClip>("stopwatchAnime");
  ASSERT_EQ(host.view->currentStopwatch, 1) << "the stopwatch started with the open frame";
  frames(159);
  EXPECT_FALSE(hurry.isPlaying());
  frames(1);
  EXPECT_TRUE(hurry.isPlaying()) << "the hurry starts on frame 161";
  frames(5);
  int at = hurry.currentFrame();
  frames(1);
  EXPECT_EQ(hurry.currentFrame(), at + 1) << "and is not restarted while it plays";
  frames(240 - 167);
  EXPECT_TRUE(host.answers.empty());
  frames(1);
  EXPECT_EQ(host.answers, std::vector<int>{4}) << "the 241st frame applies the time-out answer";
  EXPECT_TRUE(host.up);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(hurry.isPlaying());
}

// After a time-out the silent answer is the only one: a tap on a button while the view closes counts
// for nothing.
TEST_F(PopupsTest, ATapAfterTheTimeOutIsNoSecondAnswer) {
  ask(kRound, true);
  // From a count of 1, 240 frames lead to the 241st, where the time-out answer is applied.
  frames(240);
  ASSERT_EQ(host.answers, std::vector<int>{4});
  for (int i = 1; i <= 3; ++i) {
    tapButton(i);
    frames(2);
  }
  EXPECT_EQ(host.answers, std::vector<int>{4}) << "a tap reached an answer button during the close run";
  EXPECT_EQ(closed, 1);
}

// The scene's continuation may clear the view's callback while it runs (the ending's does): the
// callback runs to its end with everything it holds.
TEST_F(PopupsTest, TheCloseCallbackMayClearItselfWhileItRuns) {
  // The callback's own copy must be the last owner, hence the reset of the local pointer below. If
  // the view ran the stored function in place, setting it to nullptr would destroy the captures in
  // mid-call and the weak pointer would already have expired.
  auto held = std::make_shared<int>(7);
  heldWatch = held;
  host.view->finishCloseViewFunction = [this, held] {
    PopupsTest* self = this;  // read before the callback clears itself
    self->host.view->finishCloseViewFunction = nullptr;
    self->heldAfterClearing = !self->heldWatch.expired();
  };
  held.reset();
  ask(kTwo, false);
  tapButton(1);
  frames(37);
  EXPECT_FALSE(host.view->finishCloseViewFunction);
  EXPECT_TRUE(heldAfterClearing) << "what the running callback held was destroyed under it";
  EXPECT_TRUE(heldWatch.expired()) << "and is released once it has run";
}

TEST_F(PopupsTest, AnAnswerInTheHurryLeavesTheNextQuestionsStopwatchAtRest) {
  auto& hurry = host.view->child<rt::MovieClip>("stopwatchAnime");
  // The second question comes once with and once without a stopwatch, because neither may inherit
  // the running hurry of the first.
  for (bool stopwatch : {true, false}) {
    ask(kRound, true);
    frames(170);
    ASSERT_TRUE(hurry.isPlaying());
    tapButton(1);
    frames(37);
    ask(kRound, stopwatch);
    EXPECT_FALSE(hurry.isPlaying()) << "stopwatch " << stopwatch;
    EXPECT_EQ(hurry.currentFrame(), 1);
    // A full turn takes 240 counts, so one count is 1.5 degrees.
    EXPECT_EQ(hurry.child("stopwatch.stopwatchHand").rotation(), 360.0 * host.view->currentStopwatch / 240);
    tapButton(1);
    frames(37);
  }
}

struct LogTest : PopupsTest {
  LogView* log = nullptr;
  // The base set-up comes first, as the log view is found in its scene and is given its popup
  // stack.
  void SetUp() override {
    PopupsTest::SetUp();
    log = &scene->child<LogView>("logPop.logView");
    log->_ini(host.stack);
  }
  void open() {
    host.stack->pushNewView(&scene->child<rt::MovieClip>("logPop"));
    log->showLogView();
  }
  rt::TextField& body() { return log->child<rt::TextField>("logAria.bodyText"); }
};

TEST_F(LogTest, AnEmptyLogShowsNothingAndDoesNotScroll) {
  open();
  EXPECT_EQ(body().text(), "");
  EXPECT_EQ(log->scrollView->DISTANCE, 0);
}

TEST_F(LogTest, LinesShowTheSpeakerInTheirColourAndTheNewestAtTheBottom) {
  SharedObjectManager& so = *w.main->soManager;
  so.setSpeakLog("沈砚秋", "你去了哪里？");
  so.setSpeakLog("温墨（我）", "房间。");
  so.setSpeakLog("", "雨还在下。");
  open();
  std::string text = body().text();
  EXPECT_EQ(text.substr(0, text.find('\n')), "沈砚秋 : 你去了哪里？");
  EXPECT_NE(text.find("温墨（我） : 房间。"), std::string::npos);
  EXPECT_NE(text.find("\n雨还在下。"), std::string::npos) << "narration has no separator: " << text;
  EXPECT_EQ(text.find(" : 雨还在下。"), std::string::npos);
  EXPECT_EQ(body().getTextFormat(0, 1).color.value_or(0), 0xC12B27u);
  size_t player = text.find("温墨");
  // find() gives a byte offset in UTF-8 text, while text formats are addressed by character, so
  // the text before the name is split into characters and counted.
  int playerIndex = int(TextWrite::characters(text.substr(0, player)).size());
  EXPECT_EQ(body().getTextFormat(playerIndex, playerIndex + 1).color.value_or(0), 0x999999u);
  // With the three lines above this makes 43. Keeping the last 32 drops 11: those three and the
  // sentences 1 to 8, so 第9句 is the first one left.
  for (int i = 0; i < 40; ++i)
    so.setSpeakLog("叶知夏", "第" + std::to_string(i + 1) + "句，说得很长很长，好让这份记录超出窗口。");
  open();
  std::string again = body().text();
  EXPECT_EQ(again.find("沈砚秋"), std::string::npos) << "only the last 32 lines are listed";
  EXPECT_NE(again.find("第40句"), std::string::npos);
  EXPECT_EQ(again.find("第8句"), std::string::npos);
  rt::Sprite& area = log->child<rt::Sprite>("logAria");
  // Both edges are measured in the log view's coordinates, otherwise they could not be compared.
  double bottom = area.getBounds(log).bottom(), windowBottom = log->child("logMask").getBounds(log).bottom();
  EXPECT_NEAR(bottom, windowBottom, 1.0) << "the newest line stands at the bottom of the window";
  log->play_loop();
  EXPECT_NEAR(log->child("sideCurcle").getBounds(log).bottom(), log->child("sideBar").getBounds(log).bottom(), 6.0)
      << "the meter's knob stands at the bottom of its track, where the lines shown are";
  open();
  EXPECT_EQ(body().text(), again) << "opening twice shows the same text";
  EXPECT_NEAR(area.getBounds(log).bottom(), windowBottom, 1.0);
}

TEST_F(LogTest, LinesShowAsWrittenWhateverCharactersTheyHold) {
  struct Line {
    const char* name;
    const char* body;
    const char* shown;
  };
  const Line lines[] = {
      {"沈砚秋", "a<b & c", "沈砚秋 : a<b & c"},
      {"<b>", "\"1 > 0\"", "<b> : \"1 > 0\""},
      {"Nobody", "雨。", "Nobody : 雨。"},  // a name holding the template's "body"
      {"Pinky", "Red, Blue or body?", "Pinky : Red, Blue or body?"},
      {"", "&amp;", "&amp;"},
  };
  for (const Line& l : lines) w.main->soManager->setSpeakLog(l.name, l.body);
  open();
  std::string text = body().text();
  // Each turn compares the first line and cuts it off with its line break. The order of the lines
  // is checked this way too, and the empty rest at the end proves that nothing extra was listed.
  for (const Line& l : lines) {
    size_t end = text.find('\n');
    EXPECT_EQ(text.substr(0, end), l.shown);
    text.erase(0, end == std::string::npos ? text.size() : end + 1);
  }
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace qm::test
