/*
 * Drives the click manager with simulated pointer input on a stage and checks which handlers run,
 * in what order, and how bright the button is at each point. The fixture supplies one button and a
 * recorder that logs every call as handler, target and current target, so a test registers
 * handlers, plays a gesture and compares the log. Registration comes before the brightness
 * settings, because the manager ignores objects it has no record of. The table tests reuse the
 * button, so they remove its registration and clear the log before each case.
 */
#include <gmock/gmock.h>

#include "UiWorld.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;

// Reads back the value given to setBrightness from the red channel. Brightening shows as an
// offset, 76.5 / 255 = 0.3; darkening leaves the offset at 0 and lowers the multiplier, 0.7 - 1 =
// -0.3. An identity transform gives 0.
double brightness(const rt::DisplayObject* o) {
  const rt::ColorTransform& ct = o->colorTransform();
  return ct.redOffset > 0 ? ct.redOffset / 255 : ct.redMultiplier - 1;
}

// The handlers made by rec write into log through this, so one log keeps the order of calls across
// different registrations. An entry such as "click:right/btn" says that the part named right was
// hit while the handler sat on btn.
struct ClickTest : ::testing::Test {
  UiWorld w;
  std::vector<std::string> log;
  rt::Sprite* btn = nullptr;
  void SetUp() override { btn = w.box("btn", {100, 100, 200, 100}); }
  ClickHandler rec(const std::string& what) {
    return [this, what](rt::PointerEvent& e) {
      log.push_back(what + ":" + e.target()->name() + "/" + e.currentTarget()->name());
    };
  }
};

TEST_F(ClickTest, BrightnessIsExactAndLeavesAlphaAlone) {
  btn->setAlpha(0.5);
  MyClickManager::setBrightness(btn, -0.3);
  // The transform is copied, so it has to be fetched again after the next setBrightness.
  rt::ColorTransform ct = btn->colorTransform();
  EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(ct.blueOffset, 0);
  // Both signs scale the colours by 1 - 0.3 = 0.7; only the positive one adds 0.3 * 255 = 76.5 on
  // top.
  MyClickManager::setBrightness(btn, 0.3);
  ct = btn->colorTransform();
  EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(ct.greenOffset, 76.5);
  EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 1);
  EXPECT_DOUBLE_EQ(btn->alpha(), 0.5);
  MyClickManager::setBrightness(btn, 0);
  EXPECT_TRUE(btn->colorTransform().isIdentity());
  // The transform is already the identity here, so finding it unchanged after -0.5 shows that the
  // call did nothing at alpha 0.
  btn->setAlpha(0);
  MyClickManager::setBrightness(btn, -0.5);
  EXPECT_TRUE(btn->colorTransform().isIdentity()) << "an invisible-by-alpha object is left untouched";
}

TEST_F(ClickTest, PressAndReleaseOnTheButtonClickWithFeedback) {
  w.clicks().addEventListener(btn, rec("click"));
  w.stage().pointerDown(150, 150);
  // No press brightness was set, so -0.3 is what a plain registration gives.
  EXPECT_DOUBLE_EQ(brightness(btn), -0.3);
  w.stage().pointerMove(290, 190);  // still on the button: no limit on movement
  w.stage().pointerUp(290, 190);
  EXPECT_DOUBLE_EQ(brightness(btn), 0);
  EXPECT_THAT(log, ElementsAre("click:btn/btn"));
}

TEST_F(ClickTest, DraggingOffCancelsAndRestoresAtTheMomentOfLeaving) {
  w.clicks().addEventListener(btn, rec("click"));
  w.clicks().addEventListenerOut(btn, rec("out"));
  w.stage().pointerDown(150, 150);
  w.stage().pointerMove(500, 500);
  // Checked before any release, since the brightness must come back on leaving and not only when
  // the pointer goes up.
  EXPECT_DOUBLE_EQ(brightness(btn), 0);
  // Coming back with the pointer still down must not revive the press.
  w.stage().pointerMove(150, 150);
  w.stage().pointerUp(150, 150);
  EXPECT_THAT(log, ElementsAre("out:btn/btn")) << "no click after the press was cancelled";
}

TEST_F(ClickTest, ClickFlagGatesPressesAndClicks) {
  w.clicks().addEventListener(btn, rec("click"));
  // The flag is tried at two moments: off before the press, which refuses it altogether, and off
  // between press and release, which lets the press show but drops the click.
  w.clicks().setClickFlg(btn, false);
  w.stage().pointerDown(150, 150);
  EXPECT_DOUBLE_EQ(brightness(btn), 0) << "no feedback";
  w.stage().pointerUp(150, 150);
  w.clicks().setClickFlg(btn, true);
  w.stage().pointerDown(150, 150);
  w.clicks().setClickFlg(btn, false);
  w.stage().pointerUp(150, 150);
  EXPECT_DOUBLE_EQ(brightness(btn), 0) << "release restores the brightness";
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(w.clicks().getClickFlg(btn));
}

// The expected log tells which handlers ran, and sent tells which derived events the manager
// dispatched even without a handler for them. The last case registers down and then click on the
// same object: the later call replaces the mode, so no press is sent.
TEST_F(ClickTest, ModesDecideWhichEventsAreSent) {
  struct Case {
    const char* mode;
    std::vector<std::string> expected;
    std::vector<std::string> sent;  // the derived events that reached the object, handler or not
  };
  for (Case c : {Case{"click", {"click:btn/btn"}, {"MY_CLICK"}}, Case{"down", {"down:btn/btn"}, {"MY_DOWN"}},
                 Case{"downup", {"down:btn/btn", "click:btn/btn"}, {"MY_DOWN", "MY_CLICK"}},
                 Case{"down then click", {"click:btn/btn"}, {"MY_CLICK"}}}) {
    // The button is shared by all cases, so the mode of the previous one must go first.
    w.clicks().removeEventListener(btn);
    log.clear();
    std::vector<std::string> sent;
    std::vector<rt::ListenerId> heard;
    // These listeners sit on the button itself, beside the manager's handlers, and so hear an
    // event that no handler was registered for.
    for (const char* type : {"MY_DOWN", "MY_CLICK"})
      heard.push_back(btn->addEventListener(type, [&sent, type](rt::Event&) { sent.push_back(type); }));
    std::string m = c.mode;
    if (m == "click") w.clicks().addEventListener(btn, rec("click"));
    if (m == "down") w.clicks().addEventListenerDown(btn, rec("down"));
    if (m == "downup") w.clicks().addEventListenerDownUp(btn, rec("down"), rec("click"));
    if (m == "down then click") {
      w.clicks().addEventListenerDown(btn, rec("down"));
      w.clicks().addEventListener(btn, rec("click"));
    }
    w.stage().pointerDown(150, 150);
    w.stage().pointerUp(150, 150);
    EXPECT_EQ(log, c.expected) << c.mode;
    EXPECT_EQ(sent, c.sent) << c.mode << ": a click mode sends no press";
    // They hold a reference to sent, which ends with this iteration, so they must be gone before
    // the next press.
    for (rt::ListenerId id : heard) btn->removeEventListener(id);
  }
}

// Press, release and leave in each registration: which events a gesture sends and the brightness it leaves.
// The button is at (100, 100)-(300, 200), its default brightness -0.5; inside is (150, 150), outside (500, 500).
TEST_F(ClickTest, PressReleaseAndLeaveFollowThePressedState) {
  struct Case {
    const char* what;
    // The word before the plus picks the main handler and "+out" adds the leave handler; the loop
    // below matches exactly these spellings.
    const char* registration;          // "click", "click+out", "down+out", "move+out"
    std::vector<std::string> gesture;  // "press in", "move out", "release in", "flag off", ...
    std::vector<std::string> expected;
    double brightnessAfter;
  };
  const std::vector<Case> cases = {
      {"a click restores the default brightness", "click", {"press in", "release in"}, {"click"}, -0.5},
      {"dragged off: the out handler hears it, no click follows",
       "click+out",
       {"press in", "move out", "move in", "release in"},
       {"out"},
       -0.5},
      {"dragged off without an out handler: nothing is sent",
       "click",
       {"press in", "move out", "release out"},
       {},
       -0.5},
      {"a release without a press on the button is no click",
       "click",
       {"press out", "move in", "release in"},
       {},
       -0.5},
      {"passing over the button unpressed sends no out", "click+out", {"move in", "move out"}, {}, -0.5},
      {"down mode hears its out too", "down+out", {"press in", "move out"}, {"down", "out"}, -0.5},
      {"a press refused while the flag is off stays refused",
       "click",
       {"flag off", "press in", "flag on", "release in"},
       {},
       -0.5},
      {"neither click nor down: no out, and the default brightness is not restored",
       "move+out",
       {"press in", "move out"},
       {},
       0},
      {"neither click nor down: a release leaves the press brightness", "move+out", {"press in", "release in"}, {}, 0},
  };
  for (const Case& c : cases) {
    w.clicks().removeEventListener(btn);
    // Parks the pointer off the button while nothing is registered, so that every case starts from
    // outside and its first move in is a real entry.
    w.stage().pointerMove(600, 900);
    log.clear();
    std::string r = c.registration;
    if (r.rfind("click", 0) == 0) w.clicks().addEventListener(btn, rec("click"));
    if (r.rfind("down", 0) == 0) w.clicks().addEventListenerDown(btn, rec("down"));
    if (r.rfind("move", 0) == 0) w.clicks().addEventListenerMove(btn, rec("move"));
    if (r.find("+out") != std::string::npos) w.clicks().addEventListenerOut(btn, rec("out"));
    // Has to follow the registration, as an unregistered object would be left alone. It shows at
    // once, so a final 0 in the move cases means that the press changed the brightness and nothing
    // put -0.5 back.
    w.clicks().setDefaultBrightness(btn, -0.5);
    for (const std::string& step : c.gesture) {
      // The place is read from the step's second word; flag steps get coordinates too but do not
      // use them.
      bool in = step.find(" in") != std::string::npos;
      double x = in ? 150 : 500, y = in ? 150 : 500;
      if (step.rfind("press", 0) == 0) w.stage().pointerDown(x, y);
      if (step.rfind("move", 0) == 0) w.stage().pointerMove(x, y);
      if (step.rfind("release", 0) == 0) w.stage().pointerUp(x, y);
      if (step == "flag off" || step == "flag on") w.clicks().setClickFlg(btn, step == "flag on");
    }
    std::vector<std::string> got;
    // Move entries are dropped because their number depends on the path and not on the pressed
    // state. The rest are cut at the colon, "out:btn/btn" to "out".
    for (const std::string& l : log)
      if (l.rfind("move:", 0) != 0) got.push_back(l.substr(0, l.find(':')));
    EXPECT_EQ(got, c.expected) << c.what;
    EXPECT_NEAR(brightness(btn), c.brightnessAfter, 1e-12) << c.what;
  }
}

TEST_F(ClickTest, KeysAreReadFromTheTouchedObject) {
  // The child's box is in the button's own coordinates, so on the stage it covers 110 to 160 both
  // ways and the point (120, 120) hits it.
  rt::Sprite* icon = w.box("icon", {10, 10, 50, 50}, btn);
  w.clicks().setKey(btn, 7);
  w.clicks().setKeySUB(btn, 2);
  std::vector<int> keys;
  // Both keys are looked up on the event's target, not on the object that carries the handler. The
  // first click therefore reads 0 and 0 from the icon, and the second reads 7 and 2 from the
  // button.
  w.clicks().addEventListener(btn, [&](rt::PointerEvent& e) {
    keys.push_back(w.clicks().getKey(e));
    keys.push_back(w.clicks().getKeySUB(e));
  });
  w.stage().pointerDown(120, 120);  // on the child icon
  w.stage().pointerUp(120, 120);
  btn->setMouseChildren(false);
  w.stage().pointerDown(120, 120);
  w.stage().pointerUp(120, 120);
  EXPECT_THAT(keys, ElementsAre(0, 0, 7, 2)) << "a child target has no key; with mouseChildren off the button is hit";
  (void)icon;
}

// The two parts meet at stage x 200, so going from 150 to 250 changes the target but stays within
// btn. The press belongs to the registered object, and the click names the part under the release.
TEST_F(ClickTest, MovingBetweenTheButtonsOwnPartsKeepsThePress) {
  w.box("left", {0, 0, 100, 100}, btn);
  w.box("right", {100, 0, 100, 100}, btn);
  w.clicks().addEventListener(btn, rec("click"));
  w.stage().pointerDown(150, 150);
  w.stage().pointerMove(250, 150);
  w.stage().pointerUp(250, 150);
  EXPECT_THAT(log, ElementsAre("click:right/btn"));
}

TEST_F(ClickTest, DefaultBrightnessStaysBetweenPresses) {
  w.clicks().addEventListener(btn, rec("click"));
  w.clicks().setDefaultBrightness(btn, -0.3);
  EXPECT_DOUBLE_EQ(brightness(btn), -0.3);
  w.clicks().setDownBrightness(btn, 0.3);
  w.stage().pointerDown(150, 150);
  EXPECT_DOUBLE_EQ(brightness(btn), 0.3);
  w.stage().pointerUp(150, 150);
  EXPECT_DOUBLE_EQ(brightness(btn), -0.3);
  // Sets a value other than the usual one, so that the check after registering again can tell a
  // reset from a leftover.
  w.clicks().setDownBrightness(btn, 0);
  w.clicks().addEventListener(btn, rec("click"));
  // The button is the first object this test registers, so its record is read at index 0.
  EXPECT_DOUBLE_EQ(w.clicks().myClickArr[0]->brightness, -0.3) << "registering again resets the press brightness";
  rt::Sprite* other = w.box("other", {400, 400, 10, 10});
  w.clicks().setDefaultBrightness(other, 0.5);
  EXPECT_TRUE(other->colorTransform().isIdentity()) << "unregistered objects are left alone";
}

// Alpha 0 stops the brightness feedback but not the hit test: the press leaves the transform alone
// and the click still arrives.
TEST_F(ClickTest, AlphaZeroKeepsItsTransformThroughPresses) {
  w.clicks().addEventListener(btn, rec("click"));
  btn->setAlpha(0);
  w.stage().pointerDown(150, 150);
  EXPECT_TRUE(btn->colorTransform().isIdentity());
  w.stage().pointerUp(150, 150);
  EXPECT_THAT(log, ElementsAre("click:btn/btn"));
}

// The pointer moves three times on the button, the last time while pressed, yet the log must hold
// just one over followed by one move.
TEST_F(ClickTest, MoveAndOverEvents) {
  w.clicks().addEventListenerMove(btn, rec("move"));
  w.clicks().addEventListenerOver(btn, rec("over"));
  w.stage().pointerMove(150, 150);
  w.stage().pointerMove(160, 150);
  w.stage().pointerDown(160, 150);
  w.stage().pointerMove(170, 150);
  EXPECT_THAT(log, ElementsAre("over:btn/btn", "move:btn/btn"));
  // No release was sent, so the button still counts as pressed.
  EXPECT_TRUE(w.clicks().is_down(btn));
}

// a and b are registered one after the other, so removing a's record shifts b's into its place; a
// loop that then stepped on would miss b.
TEST_F(ClickTest, RemovingASceneDropsOnlyWhatIsStillBelowIt) {
  rt::Sprite* scene = w.box("scene", {0, 0, 640, 960});
  rt::Sprite* a = w.box("a", {0, 0, 10, 10}, scene);
  rt::Sprite* b = w.box("b", {20, 0, 10, 10}, scene);
  rt::Sprite* gone = w.box("gone", {40, 0, 10, 10}, scene);
  rt::Sprite* outside = w.box("outside", {600, 900, 10, 10});
  for (rt::Sprite* s : {a, b, gone, outside}) w.clicks().addEventListener(s, rec(s->name()));
  // Keeps the detached sprite alive until the end of the test, since hitCheck is still asked about
  // it below.
  auto kept = scene->takeChild(gone);
  w.clicks().removeEventListenerAll(scene);
  EXPECT_FALSE(w.clicks().hitCheck(a));
  EXPECT_FALSE(w.clicks().hitCheck(b)) << "the record that moved into the freed index was not skipped";
  EXPECT_TRUE(w.clicks().hitCheck(gone)) << "it had left the scene before the call";
  EXPECT_TRUE(w.clicks().hitCheck(outside));
  // The point (5, 5) lies on a, whose record has just been dropped.
  w.stage().pointerDown(5, 5);
  w.stage().pointerUp(5, 5);
  EXPECT_TRUE(log.empty()) << "the scene's buttons no longer click";
}

}  // namespace
}  // namespace qm::test
