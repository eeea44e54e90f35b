// The focus ring over the screens a player reaches with the keyboard or a gamepad: every control
// that takes taps is in its cycle, in reading order, and nothing hidden or covered is.
#include <gmock/gmock.h>

#include <functional>

#include "../scenes/HouseWorld.h"
#include "app/FocusRing.h"
#include "app/KeyboardShortcuts.h"
#include "app/PauseMenu.h"
#include "runtime/display/DisplayPath.h"
#include "scenes/research/ResearchScene.h"

namespace qm::test {
namespace {

struct FocusRingTest : HouseWorld, ::testing::Test {
  FocusRing& ring() { return *w.main->keyboard->focusRing(); }
  IFScene& scene() { return *sc().getStartScene(); }
  PopupView& stack() { return scene().child<PopupView>("popupView"); }
  std::string pathOf(rt::DisplayObject* o) {
    if (!o) return "(none)";
    std::string p = rt::reachablePath(scene(), *o);
    return p.empty() ? o->path() : p;
  }
  std::vector<std::string> paths(const std::vector<rt::DisplayObject*>& list) {
    std::vector<std::string> out;
    for (rt::DisplayObject* o : list) out.push_back(pathOf(o));
    return out;
  }
};

// Tab walks every control that takes taps now, once each, in reading order, and Shift+Tab walks
// the same cycle backwards; what a popup covers is not in it.
TEST_F(FocusRingTest, TabCyclesThroughTheTitleTheMapAndTheItemGrid) {
  struct Case {
    const char* screen;
    std::function<void(FocusRingTest&)> setUp;
    std::vector<std::string> included;
    std::vector<std::string> excluded;
  };
  auto title = [](FocusRingTest& t) {
    t.enter<IFScene>("TitleScene");
    t.w.tick(200);  // the title's run has brought its button in
  };
  auto map = [](FocusRingTest& t) {
    t.setDay(1, 0);
    t.enter<ResearchScene>("ResearchScene");
  };
  auto notebook = [&](FocusRingTest& t) {
    map(t);
    t.hold({1, 2});
    ASSERT_TRUE(t.tap(t.scene().child("noteButton")));
    t.w.tick(30);
  };
  const Case cases[] = {
      {"title", title, {"titleMC.startButton"}, {"titleMC.resetButton", "resetPop.resetView.yesButton"}},
      {"map",
       map,
       {"headerMC.speakLogButton", "headerMC.settingButton", "noteButton", "floor1Button", "floor2Button",
        "floor3Button", "mapFloor1.roomButton1_1", "mapFloor1.roomButton1_5", "finishResearchButton"},
       {"speakFrame.back.backImage", "mapFloor2.roomButton2_1"}},
      {"notebook",
       notebook,
       {"notePop.noteView.itemButton1", "notePop.noteView.itemButton10", "notePop.noteView.itemTabButton",
        "notePop.noteView.closeButton", "notePop.noteView.rightArrow"},
       {"noteButton", "floor1Button", "headerMC.settingButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    c.setUp(*this);
    if (HasFatalFailure()) return;
    std::vector<rt::DisplayObject*> controls = ring().controls();
    ASSERT_FALSE(controls.empty());
    EXPECT_FALSE(ring().shown()) << "no ring before a focus key";
    std::vector<rt::DisplayObject*> forward, backward;
    for (size_t i = 0; i < controls.size() + 1; ++i) {
      w.stage().keyDown("Tab");
      forward.push_back(ring().focused());
    }
    ring().hide();
    for (size_t i = 0; i < controls.size(); ++i) {
      w.stage().keyDown("Shift+Tab");
      backward.insert(backward.begin(), ring().focused());
    }
    EXPECT_EQ(forward.back(), forward.front()) << "the cycle wraps";
    forward.pop_back();
    EXPECT_EQ(paths(forward), paths(controls));
    EXPECT_EQ(paths(backward), paths(controls));
    for (const std::string& p : c.included) EXPECT_THAT(paths(controls), ::testing::Contains(p));
    for (const std::string& p : c.excluded) EXPECT_THAT(paths(controls), ::testing::Not(::testing::Contains(p)));
    // Reading order: no control stands a row above the one before it.
    for (size_t i = 1; i < controls.size(); ++i) {
      rt::Rect a = controls[i - 1]->getBounds(nullptr), b = controls[i]->getBounds(nullptr);
      EXPECT_GE(b.y + b.height / 2, a.y + a.height / 2 - 24)
          << pathOf(controls[i]) << " after " << pathOf(controls[i - 1]);
    }
    w.shot(std::string("focus_") + c.screen);
    ring().hide();
  }
}

// The arrows go to the nearest control on their side and stop at the edge; a first arrow shows the
// ring on the first control.
TEST_F(FocusRingTest, ArrowsGoToTheNearestControlOnThatSide) {
  setDay(1, 0);
  enter<ResearchScene>("ResearchScene");
  hold({1, 2});
  ASSERT_TRUE(tap(scene().child("noteButton")));
  w.tick(30);
  w.stage().keyDown("Down");
  ASSERT_TRUE(ring().shown());
  EXPECT_EQ(pathOf(ring().focused()), pathOf(ring().controls().front()));
  auto focus = [&](const std::string& path) {
    for (int i = 0; i < 40 && pathOf(ring().focused()) != path; ++i) w.stage().keyDown("Tab");
    ASSERT_EQ(pathOf(ring().focused()), path);
  };
  struct Step {
    const char* from;
    const char* key;
    const char* to;
  } steps[] = {
      {"notePop.noteView.itemButton1", "Right", "notePop.noteView.itemButton2"},
      {"notePop.noteView.itemButton2", "Left", "notePop.noteView.itemButton1"},
      {"notePop.noteView.itemButton1", "Left", "notePop.noteView.itemButton1"},
      {"notePop.noteView.itemButton3", "Down", "notePop.noteView.itemButton8"},
      {"notePop.noteView.itemButton8", "Up", "notePop.noteView.itemButton3"},
      {"notePop.noteView.itemButton3", "Up", "notePop.noteView.memberTabButton"},
      {"notePop.noteView.itemButton6", "Left", "notePop.noteView.itemButton6"},
      {"notePop.noteView.itemButton9", "Down", "notePop.noteView.rightArrow"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.from) + " " + s.key);
    focus(s.from);
    w.stage().keyDown(s.key);
    EXPECT_EQ(pathOf(ring().focused()), s.to);
  }
  // The pad's d-pad moves it the same way.
  focus("notePop.noteView.itemButton1");
  w.stage().padButton("right");
  EXPECT_EQ(pathOf(ring().focused()), "notePop.noteView.itemButton2");
}

// Enter and A press the focused control with a tap; a pointer press or move takes the ring away,
// and Space then goes on as before.
TEST_F(FocusRingTest, PressingIsATapAndThePointerTakesTheRingAway) {
  setDay(1, 0);
  enter<ResearchScene>("ResearchScene");
  auto& note = scene().child("notePop");
  for (const char* press : {"Enter", "pad a"}) {
    SCOPED_TRACE(press);
    for (int i = 0; i < 40 && pathOf(ring().focused()) != "noteButton"; ++i) w.stage().keyDown("Tab");
    ASSERT_EQ(pathOf(ring().focused()), "noteButton");
    if (std::string(press) == "Enter")
      w.stage().keyDown("Enter");
    else
      w.stage().padButton("a");
    w.tick(30);
    ASSERT_EQ(stack().viewQueue.size(), 1u) << "the notebook opened";
    EXPECT_TRUE(note.visible());
    EXPECT_FALSE(ring().shown()) << "the pressed button is covered now: the ring has gone";
    w.stage().keyDown("Escape");
    w.tick(30);
    ASSERT_TRUE(stack().viewQueue.empty());
  }
  w.stage().keyDown("Tab");
  ASSERT_TRUE(ring().shown());
  w.stage().pointerMove(5, 5);
  EXPECT_FALSE(ring().shown());
  w.stage().keyDown("Tab");
  ASSERT_TRUE(ring().shown());
  w.stage().pointerDown(5, 5);
  w.stage().pointerUp(5, 5);
  EXPECT_FALSE(ring().shown());
  EXPECT_EQ(ring().focused(), nullptr);
}

// Over the pause menu only its buttons take the focus, and Enter presses the focused one.
TEST_F(FocusRingTest, ThePauseMenuHoldsTheFocus) {
  setDay(1, 0);
  enter<ResearchScene>("ResearchScene");
  PauseMenu& menu = w.main->keyboard->pauseMenu();
  w.stage().keyDown("Escape");
  ASSERT_TRUE(menu.isOpen());
  std::vector<rt::DisplayObject*> controls = ring().controls();
  std::vector<rt::DisplayObject*> buttons;
  for (PauseMenu::Choice c : {PauseMenu::Choice::Resume, PauseMenu::Choice::Settings, PauseMenu::Choice::Log,
                              PauseMenu::Choice::Title, PauseMenu::Choice::Quit})
    buttons.push_back(&menu.button(c));
  EXPECT_EQ(controls, buttons);
  w.stage().keyDown("Down");
  w.stage().keyDown("Down");
  EXPECT_EQ(ring().focused(), &menu.button(PauseMenu::Choice::Settings));
  w.stage().keyDown("Down");
  EXPECT_EQ(ring().focused(), &menu.button(PauseMenu::Choice::Log));
  w.stage().keyDown("Space");
  EXPECT_FALSE(menu.isOpen());
  w.tick(30);
  ASSERT_EQ(stack().viewQueue.size(), 1u);
  EXPECT_EQ(stack().viewQueue.back(), &scene().child("logPop")) << "the log, not a resume";
}

}  // namespace
}  // namespace qm::test
