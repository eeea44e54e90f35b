// Keys and clicks against the meeting scene: each input is a tap on one control, per screen state;
// where that tap is locked out (a run not ended, a popup over the frame, a question not yet open),
// nothing happens.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../common/GameWorld.h"
#include "MeetingFixture.h"
#include "app/FocusRing.h"
#include "app/KeyboardShortcuts.h"
#include "app/PauseMenu.h"
#include "app/PausedMark.h"
#include "rules/Pro.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/Platform.h"
#include "scenes/round/RoundScene.h"
#include "store/SharedObjectManager.h"
#include "story/ChoiceView.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"
#include "ui/Toast.h"

namespace qm::test {
namespace {

// What a one-line script needs of the game: nothing but the stage.
struct NoHost : rt::InputScript::Host {
  rt::DisplayObject* pathRoot() override { return nullptr; }
  std::string currentSceneName() override { return ""; }
  rt::Status shot(const std::string&) override { return rt::Status::success(); }
  void suspend() override {}
  void resume(double) override {}
  void quit() override {}
};

struct KeyTableTest : MeetingFixture {
  // A line of the morning on show, written out, its tap lockout passed.
  void lineWaits() {
    start(2, false);
    auto& card = round().child("startDayAnime");
    until([&] { return reachable(card); });
    ASSERT_TRUE(w.tapSoon(card, 10));
    until([&] { return frame().visible() && reachable(frame().tapTarget()); });
    frame().speakTextWrite->textAllWrite();
    w.tick(8);
  }
  // The night's first question open and taking answers, its stopwatch running.
  void questionOpen() {
    start(1, true);
    for (int i = 0; i < 60 && frame().textID != "CR"; ++i) {
      w.tick(8);
      frame().speakTextWrite->textAllWrite();
      ASSERT_TRUE(w.tapSoon(frame().tapTarget(), 400));
    }
    ASSERT_EQ(frame().textID, "CR");
    until([&] { return choices().isStartStopwatch; });
  }
  // A stage point where a touch reaches nothing that takes touches.
  rt::Point barePoint() {
    for (double y = 10; y < w.stage().stageHeight(); y += 20)
      for (double x = 10; x < w.stage().stageWidth(); x += 20) {
        bool bare = true;
        for (const rt::DisplayObject* o = w.stage().hitTarget({x, y}); o && o != &w.stage(); o = o->parent())
          bare =
              bare && !o->hasEventListener(rt::PointerEvent::PRESS) && !o->hasEventListener(rt::PointerEvent::RELEASE);
        if (bare) return {x, y};
      }
    ADD_FAILURE() << "every point of the stage takes touches";
    return {-1, -1};
  }
  // One input or several, separated by spaces: "click", a key name, or "pad:BUTTON".
  void press(const std::string& inputs) {
    std::istringstream words(inputs);
    for (std::string input; words >> input;) {
      if (input == "click") {
        rt::Point p = barePoint();
        w.stage().pointerDown(p.x, p.y);
        w.stage().pointerUp(p.x, p.y);
      } else if (input.rfind("pad:", 0) == 0) {
        // Through the script command, as a recorded session replays it.
        rt::InputScript script;
        ASSERT_TRUE(script.parse("pad " + input.substr(4), "keys").ok()) << input;
        NoHost host;
        ASSERT_EQ(script.beforeFrame(w.stage(), host), rt::InputScript::Step::Finished);
      } else {
        w.stage().keyDown(input);
      }
    }
  }
  std::string line() { return frame().speakObjects.empty() ? "" : frame().speakObjects.front().dump(); }
};

TEST_F(KeyTableTest, EachInputTapsItsControlAndNothingWhereTheTapIsLockedOut) {
  struct Case {
    const char* state;
    std::function<void(KeyTableTest&)> setUp;
    const char* input;
    // Reads what the input should have changed (or left as it was) after it and a few frames.
    std::function<std::string(KeyTableTest&)> look;
    bool changes;
  };
  auto cardShown = [](KeyTableTest& t) { return std::to_string(t.round().child("startDayAnime").visible()); };
  auto lineOnShow = [](KeyTableTest& t) { return t.line(); };
  auto popups = [](KeyTableTest& t) { return std::to_string(t.round().popupView().viewQueue.size()); };
  auto asked = [](KeyTableTest& t) { return t.frame().textID + std::to_string(t.round().suspicionValue); };
  auto paused = [](KeyTableTest& t) { return std::to_string(t.w.main->keyboard->pauseMenu().isOpen()); };
  auto cardRunning = [](KeyTableTest& t) {
    t.start(2, false);
    t.w.tick(5);
  };
  auto cardWaits = [](KeyTableTest& t) {
    t.start(2, false);
    auto& card = t.round().child("startDayAnime");
    t.until([&] { return t.reachable(card); });
  };
  auto lineWaits = [](KeyTableTest& t) { t.lineWaits(); };
  auto logOverLine = [](KeyTableTest& t) {
    t.lineWaits();
    ASSERT_TRUE(t.w.tapSoon(t.round().child("headerMC.speakLogButton"), 10));
    t.w.tick(30);
    ASSERT_EQ(t.round().popupView().viewQueue.size(), 1u);
  };
  auto questionOpen = [](KeyTableTest& t) { t.questionOpen(); };
  auto questionOpening = [](KeyTableTest& t) {
    t.questionOpen();
    t.choices().showChoiceView(t.choices().choiceObjects, true);  // the same question, its buttons not yet live
  };
  const Case cases[] = {
      {"day card running", cardRunning, "Space", cardShown, false},
      {"day card running", cardRunning, "click", cardShown, false},
      {"day card waits", cardWaits, "Space", cardShown, true},
      {"day card waits", cardWaits, "Enter", cardShown, true},
      {"day card waits", cardWaits, "1", cardShown, false},
      {"line waits", lineWaits, "Space", lineOnShow, true},
      {"line waits", lineWaits, "Enter", lineOnShow, true},
      {"line waits", lineWaits, "click", lineOnShow, true},
      {"line waits", lineWaits, "Escape", lineOnShow, false},
      {"line waits", lineWaits, "Escape", paused, true},
      {"timed question", questionOpen, "Escape", paused, false},
      {"log over a line", logOverLine, "Escape", paused, false},
      {"log over a line", logOverLine, "Escape", popups, true},
      {"line waits", lineWaits, "2", lineOnShow, false},
      {"log over a line", logOverLine, "click", lineOnShow, false},
      {"log over a line", logOverLine, "click", popups, false},
      {"log over a line", logOverLine, "Space", popups, true},
      {"log over a line", logOverLine, "Space", lineOnShow, false},
      {"timed question", questionOpen, "1", asked, true},
      {"timed question", questionOpen, "3", asked, true},
      {"timed question", questionOpen, "4", asked, false},
      {"timed question", questionOpen, "Space", asked, false},
      {"timed question", questionOpen, "Escape", asked, false},
      {"timed question", questionOpen, "click", asked, false},
      {"question opening", questionOpening, "1", asked, false},
      // The focus ring: Enter and Space press the focused control, not the go-on one.
      {"day card running", cardRunning, "Tab Enter", cardShown, false},
      {"day card waits", cardWaits, "Tab Enter", cardShown, true},
      {"line waits", lineWaits, "Tab Enter", popups, true},
      {"line waits", lineWaits, "Tab Enter", lineOnShow, false},
      {"line waits", lineWaits, "Shift+Tab Space", lineOnShow, true},
      {"log over a line", logOverLine, "Tab Tab Enter", popups, true},
      {"log over a line", logOverLine, "Tab Tab Enter", lineOnShow, false},
      {"timed question", questionOpen, "Tab Enter", asked, true},
      {"timed question", questionOpen, "Down Down Down Enter", asked, true},
      {"question opening", questionOpening, "Tab Enter", asked, false},
      {"question opening", questionOpening, "Down Space", asked, false},
      // A gamepad: A as Enter, B as Esc, Start for the menu, the d-pad as the arrows.
      {"day card running", cardRunning, "pad:a", cardShown, false},
      {"day card waits", cardWaits, "pad:a", cardShown, true},
      {"line waits", lineWaits, "pad:a", lineOnShow, true},
      {"line waits", lineWaits, "pad:b", paused, true},
      {"line waits", lineWaits, "pad:start", paused, true},
      {"line waits", lineWaits, "pad:lb pad:rb", lineOnShow, false},
      {"log over a line", logOverLine, "pad:b", popups, true},
      {"log over a line", logOverLine, "pad:start", paused, false},
      {"log over a line", logOverLine, "pad:a", lineOnShow, false},
      {"timed question", questionOpen, "pad:a", asked, false},
      {"timed question", questionOpen, "pad:b", asked, false},
      {"timed question", questionOpen, "pad:start", paused, false},
      {"timed question", questionOpen, "pad:down pad:a", asked, true},
      {"question opening", questionOpening, "pad:down pad:a", asked, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " / " + c.input);
    w.main->keyboard->focusRing()->hide();
    c.setUp(*this);
    if (HasFatalFailure()) return;
    std::string before = c.look(*this);
    press(c.input);
    w.tick(40);
    if (c.changes)
      EXPECT_NE(c.look(*this), before);
    else
      EXPECT_EQ(c.look(*this), before);
    if (w.main->keyboard->pauseMenu().isOpen()) press("Escape");
  }
}

// H hides the frame and the header; the next input, key or press, only brings them back.
TEST_F(KeyTableTest, HideLastsUntilTheNextInputWhichOnlyShowsTheFrameAgain) {
  for (const char* next : {"Space", "click", "H"}) {
    SCOPED_TRACE(next);
    lineWaits();
    auto& header = round().child("headerMC");
    ASSERT_TRUE(header.visible());
    std::string before = line();
    press("H");
    EXPECT_FALSE(frame().visible());
    EXPECT_FALSE(header.visible());
    w.tick(10);
    press(next);
    w.tick(10);
    EXPECT_TRUE(frame().visible());
    EXPECT_TRUE(header.visible());
    EXPECT_EQ(line(), before) << "the input that shows the frame does not also advance it";
    press("Space");
    w.tick(10);
    EXPECT_NE(line(), before);
  }
}

// What the scene itself hides while H has the frame hidden stays hidden: the next input brings back
// only what H took away.
TEST_F(KeyTableTest, AFrameTheSceneHidMeanwhileStaysHiddenAfterTheNextInput) {
  struct Case {
    const char* sceneDid;
    std::function<void(KeyTableTest&)> act;
    bool frameAfter;
  };
  const Case cases[] = {
      {"nothing", [](KeyTableTest&) {}, true},
      {"hid the frame", [](KeyTableTest& t) { t.frame().setVisible(false); }, false},
      {"hid and showed it",
       [](KeyTableTest& t) {
         t.frame().setVisible(false);
         t.frame().setVisible(true);
       },
       true},
  };
  for (const Case& c : cases) {
    lineWaits();
    auto& header = round().child("headerMC");
    press("H");
    ASSERT_FALSE(frame().visible()) << c.sceneDid;
    c.act(*this);
    press("click");
    w.tick(2);
    EXPECT_EQ(frame().visible(), c.frameAfter) << c.sceneDid;
    EXPECT_TRUE(header.visible()) << c.sceneDid << ": the header H hid comes back";
  }
}

// Losing the window's focus puts a small "已暂停" over the frozen frame; its return takes it away.
TEST_F(KeyTableTest, LosingTheFocusShowsThePausedMarkUntilItReturns) {
  lineWaits();
  const PausedMark& mark = w.main->keyboard->pausedMark();
  EXPECT_FALSE(mark.shown());
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  EXPECT_TRUE(mark.shown());
  EXPECT_EQ(w.stage().frameRate(), 0);
  EXPECT_EQ(w.stage().getChildAt(w.stage().numChildren() - 1), &mark) << "above everything";
  EXPECT_FALSE(mark.mouseEnabled() || mark.mouseChildren()) << "it takes no touches";
  w.shot("paused_mark");
  w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  EXPECT_FALSE(mark.shown());
  EXPECT_GT(w.stage().frameRate(), 0);
}

// S and F12 write the stage as a PNG into the pictures folder and say so; a folder that cannot be
// written is said too, and the game goes on.
TEST_F(KeyTableTest, ScreenshotKeysWriteThePictureAndSaySo) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("qm-shots-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  struct Cleanup {
    fs::path d;
    ~Cleanup() {
      rt::Platform::current().setPicturesDir("");
      std::error_code ec;
      fs::remove_all(d, ec);
    }
  } cleanup{dir};
  lineWaits();
  press("H");  // a picture without the frame: the key keeps it hidden
  const Toast& toast = w.main->keyboard->toast();
  std::ofstream(dir / "blocker") << "a file where a folder would be";
  struct Case {
    const char* key;
    fs::path folder;
    size_t files;
    const char* said;
  } cases[] = {{"S", dir / "shots", 1, "截图已保存"},
               {"F12", dir / "shots", 2, "截图已保存"},
               {"F12", dir / "blocker" / "shots", 2, "截图未能保存"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    rt::Platform::current().setPicturesDir(c.folder.string());
    press(c.key);
    EXPECT_TRUE(toast.shown());
    EXPECT_EQ(toast.text(), c.said);
    EXPECT_FALSE(frame().visible());
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir / "shots")) {
      ++n;
      std::ifstream in(e.path(), std::ios::binary);
      char sig[8] = {};
      in.read(sig, 8);
      EXPECT_EQ(std::string(sig + 1, 3), "PNG") << e.path();
      EXPECT_GT(fs::file_size(e.path()), 1000u) << "a whole stage, not an empty picture";
    }
    EXPECT_EQ(n, c.files);
  }
  w.tick(Toast::kFrames);
  EXPECT_FALSE(toast.shown());
  EXPECT_FALSE(toast.visible());
}

// Esc opens the pause menu where nothing else takes it; the game stands still under it, and its
// buttons, like every key, act through taps.
TEST_F(KeyTableTest, EscapePausesTheGameUnderItsMenu) {
  start(2, false);
  auto& card = round().child("startDayAnime");
  until([&] { return reachable(card); });
  ASSERT_TRUE(w.tapSoon(card, 10));
  until([&] { return frame().visible() && reachable(frame().tapTarget()); });
  PauseMenu& menu = w.main->keyboard->pauseMenu();
  auto typed = [&] { return frame().speakTextWrite->targetTextField->text(); };
  std::string before = typed(), shown = line();
  press("Escape");
  ASSERT_TRUE(menu.isOpen());
  EXPECT_EQ(w.stage().frameRate(), 0);
  for (const char* input : {"click", "1", "H", "Tab"}) press(input);
  w.tick(48);
  EXPECT_EQ(typed(), before) << "the typing stands still under the menu";
  EXPECT_EQ(line(), shown);
  EXPECT_TRUE(menu.isOpen());
  EXPECT_TRUE(frame().visible());
  EXPECT_FALSE(reachable(frame().tapTarget())) << "the menu covers the game";
  // The window losing and regaining its focus does not start the game under the menu.
  w.stage().dispatchLifecycle(rt::Event::DEACTIVATE);
  w.stage().dispatchLifecycle(rt::Event::ACTIVATE);
  EXPECT_EQ(w.stage().frameRate(), 0);
  press("Escape");
  EXPECT_FALSE(menu.isOpen());
  EXPECT_GT(w.stage().frameRate(), 0);
  w.tick(10);
  EXPECT_NE(typed(), before) << "and goes on once it closes";

  // Its other buttons: the log through the header's own button, the title, quitting.
  press("Escape");
  ASSERT_TRUE(menu.isOpen());
  ASSERT_TRUE(w.tap(menu.button(PauseMenu::Choice::Log)));
  EXPECT_FALSE(menu.isOpen());
  w.tick(30);
  ASSERT_EQ(round().popupView().viewQueue.size(), 1u);
  EXPECT_EQ(round().popupView().viewQueue.back(), &round().child("logPop"));
  press("Escape");  // closes the log: a popup's cancel control comes before the menu
  EXPECT_FALSE(menu.isOpen());
  w.tick(30);
  ASSERT_TRUE(round().popupView().viewQueue.empty());
  press("Escape");
  ASSERT_TRUE(w.tap(menu.button(PauseMenu::Choice::Title)));
  w.untilStarted("TitleScene");
  EXPECT_FALSE(menu.isOpen());
  press("Escape");
  EXPECT_FALSE(menu.button(PauseMenu::Choice::Log).visible()) << "the title has no log to open";
  EXPECT_FALSE(rt::Platform::current().exitRequested());
  ASSERT_TRUE(w.tap(menu.button(PauseMenu::Choice::Quit)));
  EXPECT_TRUE(rt::Platform::current().exitRequested());
  rt::Platform::current().clearExitRequest();
}

// No menu while a stopwatch runs or over a scene change.
TEST_F(KeyTableTest, EscapeOpensNoMenuDuringAStopwatchOrASceneChange) {
  PauseMenu& menu = w.main->keyboard->pauseMenu();
  questionOpen();
  press("Escape");
  EXPECT_FALSE(menu.isOpen());
  EXPECT_TRUE(choices().isStartStopwatch);
  sc().toScene("TitleScene");
  for (int i = 0; i < 300 && sc().changing(); ++i) {
    press("Escape");
    ASSERT_FALSE(menu.isOpen()) << "at frame " << i << " of the change";
    w.tick();
  }
  w.untilStarted("TitleScene");
  press("Escape");
  EXPECT_TRUE(menu.isOpen());
}

// The answer a key gives is the one its button gives: the n-th answer on show.
TEST_F(KeyTableTest, NumberKeysGiveTheAnswerOfTheirButton) {
  std::vector<std::string> byKey, byTap;
  for (int n = 1; n <= 3; ++n) {
    questionOpen();
    w.stage().keyDown(std::to_string(n));
    w.tick(60);
    byKey.push_back(frame().textID + "/" + std::to_string(round().suspicionValue) + "/" + line());
    questionOpen();
    ASSERT_TRUE(w.tapSoon(choices().child("choice" + std::to_string(n) + ".choiceImage.cellBack"), 10));
    w.tick(60);
    byTap.push_back(frame().textID + "/" + std::to_string(round().suspicionValue) + "/" + line());
  }
  EXPECT_EQ(byKey, byTap);
  EXPECT_NE(byKey[0], byKey[2]) << "the answers lead to different places";
}

}  // namespace
}  // namespace qm::test
