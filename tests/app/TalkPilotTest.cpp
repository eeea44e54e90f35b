// The reader's pace on a meeting's talk: the text speed changes how long a line types, auto-forward
// taps a whole line after its delay and never where the player has something to decide or a popup
// covers the frame, and skipping (Ctrl held) taps through lines read before and stops at the first
// one not read and at the question.
#include <gmock/gmock.h>

#include <functional>
#include <set>

#include "../common/GameWorld.h"
#include "MeetingFixture.h"
#include "app/KeyboardShortcuts.h"
#include "app/PauseMenu.h"
#include "app/TalkPilot.h"
#include "rules/Pro.h"
#include "scenes/round/RoundScene.h"
#include "store/ReadLines.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "story/ChoiceView.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"
#include "ui/PopupView.h"

namespace qm::test {
namespace {

using Speed = ReaderSettings::TextSpeed;

struct TalkPilotTest : MeetingFixture {
  ReaderSettings& settings() { return *w.main->readerSettings; }
  TalkPilot& pilot() { return *w.main->pilot; }

  // The entry on the meeting's frame; "" once the meeting is gone (a talk skipped to its end).
  std::string line() {
    auto* r = dynamic_cast<RoundScene*>(sc().getStartScene());
    if (!r || r->speakFrame().speakObjects.empty()) return "";
    return r->speakFrame().speakObjects.front().dump();
  }
  // The morning's first line on show, just put on the frame.
  void morningLine() {
    start(2, false);
    auto& card = round().child("startDayAnime");
    until([&] { return reachable(card); });
    ASSERT_TRUE(w.tapSoon(card, 10));
    until([&] { return frame().visible() && round().talk().onShownLine(); });
  }
  // A line of the morning on show, written out, its tap lockout passed.
  void lineWaits() {
    morningLine();
    frame().speakTextWrite->textAllWrite();
    w.tick(8);
  }
  // Taps the night's lines until its first question; returns the lines shown on the way.
  std::vector<std::string> toNightQuestion(int stopAfter = 1000) {
    std::vector<std::string> seen;
    start(1, true);
    for (int i = 0; i < 60 && frame().textID != "CR" && int(seen.size()) < stopAfter; ++i) {
      until([&] { return !frame().speakObjects.empty() && frame().visible(); });
      if (seen.empty() || seen.back() != line()) seen.push_back(line());
      if (int(seen.size()) >= stopAfter) break;
      w.tick(8);
      frame().speakTextWrite->textAllWrite();
      if (!w.tapSoon(frame().tapTarget(), 400)) break;
    }
    return seen;
  }
};

// Frames from the first character of the morning's first line to its last, at each speed.
TEST_F(TalkPilotTest, TextSpeedChangesTheTypingTimeAndInstantShowsTheWholeLine) {
  std::map<Speed, int> frames;
  for (Speed s : {Speed::Normal, Speed::Slow, Speed::Fast, Speed::Instant}) {
    settings().setTextSpeed(s);
    morningLine();
    int n = 0;
    while (frame().speakTextWrite->isStart() && n < 2000) {
      w.tick();
      ++n;
    }
    frames[s] = n;
    if (s == Speed::Instant) {
      EXPECT_EQ(n, 0) << "the line is whole as it appears";
      EXPECT_EQ(frame().speakTextWrite->charCnt, frame().speakTextWrite->retArray.size());
    }
  }
  ASSERT_GT(frames[Speed::Normal], 10) << "a line long enough to measure";
  EXPECT_GE(frames[Speed::Slow], frames[Speed::Normal] * 19 / 10) << "slow: twice the frames a character";
  EXPECT_LE(frames[Speed::Fast], frames[Speed::Normal] * 6 / 10) << "fast: two characters a frame";
  EXPECT_GT(frames[Speed::Fast], 0);
}

TEST_F(TalkPilotTest, AutoForwardTapsAWholeLineOnceItsDelayHasPassed) {
  settings().setAutoForward(true);
  settings().setAutoForwardDelayTenths(10);  // one second: 24 frames
  morningLine();
  std::string first = line();
  int typing = 0;
  while (frame().speakTextWrite->isStart() && typing < 2000) {
    w.tick();
    ++typing;
  }
  ASSERT_EQ(line(), first) << "no tap while the line types";
  int waited = 0;
  while (line() == first && waited < 200) {
    w.tick();
    ++waited;
  }
  EXPECT_NE(line(), first) << "auto-forward moved the talk on";
  EXPECT_GE(waited, 24);
  EXPECT_LE(waited, 26) << "one second after the line was whole";
  EXPECT_EQ(pilot().taps(), 1u);
  // Off again: the next line waits for the player.
  settings().setAutoForward(false);
  std::string second = line();
  w.tick(200);
  EXPECT_EQ(line(), second);
  EXPECT_EQ(pilot().taps(), 1u);
}

TEST_F(TalkPilotTest, AutoForwardNeverTapsUnderAQuestionAPopupOrAMenu) {
  struct Case {
    const char* state;
    std::function<void(TalkPilotTest&)> setUp;
  };
  const Case cases[] = {
      {"a timed question", [](TalkPilotTest& t) { (void)t.toNightQuestion(); }},
      {"a question without a stopwatch",
       [](TalkPilotTest& t) {
         t.lineWaits();
         t.round().popupView().pushNewView(&t.choices());  // as the scene opens a question
         t.choices().showChoiceView(
             nlohmann::json::parse(R"(["选项",{"Body":"一","After":[]},{"Body":"二","After":[]}])"), false);
       }},
      {"the log over a line",
       [](TalkPilotTest& t) {
         t.lineWaits();
         ASSERT_TRUE(t.w.tapSoon(t.round().child("headerMC.speakLogButton"), 10));
       }},
      {"the settings popup over a line",
       [](TalkPilotTest& t) {
         t.lineWaits();
         ASSERT_TRUE(t.w.tapSoon(t.round().child("headerMC.settingButton"), 10));
       }},
      {"the pause menu",
       [](TalkPilotTest& t) {
         t.lineWaits();
         t.w.stage().keyDown("Escape");
         ASSERT_TRUE(t.w.main->keyboard->pauseMenu().isOpen());
       }},
      {"the frame hidden by H",
       [](TalkPilotTest& t) {
         t.lineWaits();
         t.w.stage().keyDown("H");
       }},
  };
  for (const Case& c : cases) {
    settings().setAutoForward(false);
    c.setUp(*this);
    ASSERT_FALSE(HasFatalFailure()) << c.state;
    settings().setAutoForward(true);
    settings().setAutoForwardDelayTenths(ReaderSettings::kDelayMin);
    std::string shown = line();
    uint64_t taps = pilot().taps();
    w.tick(120);  // many times the delay (and short of a stopwatch's end)
    EXPECT_EQ(pilot().taps(), taps) << c.state;
    EXPECT_EQ(line(), shown) << c.state;
    EXPECT_FALSE(pilot().whyNot().empty()) << c.state;
    if (w.main->keyboard->pauseMenu().isOpen()) w.stage().keyDown("Escape");
    w.stage().keyDown("Space");  // brings back a hidden frame
  }
}

TEST_F(TalkPilotTest, CtrlSkipsReadLinesAndStopsAtTheFirstUnreadOne) {
  // The morning's first two lines read: the first, and the second the player's tap showed.
  std::vector<std::string> read;
  morningLine();
  read.push_back(line());
  w.tick(8);
  frame().speakTextWrite->textAllWrite();
  ASSERT_TRUE(w.tapSoon(frame().tapTarget(), 400));
  until([&] { return round().talk().onShownLine() && line() != read.back(); });
  read.push_back(line());
  uint64_t before = pilot().taps();
  morningLine();  // the same morning again
  ASSERT_EQ(line(), read[0]);
  EXPECT_TRUE(round().talk().lineReadBefore());
  w.stage().keyDown("Ctrl");
  ASSERT_TRUE(pilot().skipHeld());
  until([&] { return std::find(read.begin(), read.end(), line()) == read.end(); }, 200);
  ASSERT_EQ(sc().getStartClass(), "RoundScene") << "the morning's third line is still its talk";
  std::string firstUnread = line();
  ASSERT_NE(firstUnread, "");
  w.tick(120);
  ASSERT_EQ(line(), firstUnread) << "skipping stops at the first line not read before";
  EXPECT_FALSE(round().talk().lineReadBefore());
  EXPECT_GE(pilot().taps() - before, 2u) << "a tap for each read line (and one to complete its typing)";
  // Let go, nothing more is skipped; held again, an unread line still waits.
  w.stage().keyUp("Ctrl");
  EXPECT_FALSE(pilot().skipHeld());
}

TEST_F(TalkPilotTest, SkippingStopsAtTheQuestionAndGoesOnlyWhereLinesWereRead) {
  (void)toNightQuestion();  // every line up to the question read
  ASSERT_EQ(frame().textID, "CR");
  start(1, true);
  w.stage().keyDown("Ctrl");
  until([&] { return choices().isStartStopwatch; }, 600);
  uint64_t taps = pilot().taps();
  EXPECT_GT(taps, 0u) << "the read lines were skipped";
  w.tick(100);
  EXPECT_EQ(pilot().taps(), taps) << "nothing is tapped while the question is open";
  EXPECT_TRUE(choices().isStartStopwatch) << "the question waits for the player";
  // The skip setting does the same as Ctrl, and the lines after the answer were never read.
  w.stage().keyUp("Ctrl");
  settings().setSkipRead(true);
  w.stage().keyDown("1");
  until([&] { return !choices().isStartStopwatch && round().talk().onShownLine(); }, 400);
  std::string after = line();
  w.tick(100);
  EXPECT_EQ(line(), after) << "an unread line after the answer is not skipped";
}

TEST_F(TalkPilotTest, TheLinesReadAreInTheStoreAfterARestart) {
  std::vector<std::string> read = toNightQuestion(2);
  size_t known = w.main->readLines->size();
  ASSERT_GE(known, 2u);
  w.main->so->flush();
  w.restart();
  EXPECT_EQ(w.main->readLines->size(), known);
}

}  // namespace
}  // namespace qm::test
