/*
 * Checks that a text input script is parsed strictly and played into the stage like real input,
 * and that the stage is fitted into a window. The script tests parse text first, then call
 * beforeFrame by hand in place of a game loop: a call runs commands in order until a wait or an
 * unmet until holds it (Continue), the script is used up (Finished) or a command fails (Failed,
 * with the reason in error()). Taps, keys and pad buttons arrive at the listeners of the World's
 * stage, while shot, suspend, resume and quit arrive at FakeHost, which also supplies the root for
 * object paths and the current scene name.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

#include "../common/TempDir.h"
#include "TestSupport.h"
#include "runtime/display/Shape.h"
#include "runtime/input/InputRecorder.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/Letterbox.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

// Stands in for the game: it logs the calls in order and carries none of them out, so a shot
// writes no file and quit ends nothing.
struct FakeHost : InputScript::Host {
  DisplayObject* root = nullptr;
  // Empty until a test sets it, which the script reports as a scene that is still changing.
  std::string scene;
  std::vector<std::string> calls;
  DisplayObject* pathRoot() override { return root; }
  std::string currentSceneName() override { return scene; }
  Status shot(const std::string& p) override {
    calls.push_back("shot " + p);
    return Status::success();
  }
  void suspend() override { calls.push_back("suspend"); }
  // The cast drops the fraction, so 900.0 is logged as "resume 900" and not "resume 900.000000".
  void resume(double s) override { calls.push_back("resume " + std::to_string(int(s))); }
  void quit() override { calls.push_back("quit"); }
};

// Adds a filled, named rectangle that a tap can hit. It is drawn from its own origin and then
// moved, so r is in the parent's coordinates. The parent owns the sprite; the returned pointer is
// valid only while the sprite lives there.
Sprite* button(Sprite& parent, const std::string& name, Rect r) {
  auto s = std::make_unique<Sprite>();
  s->setName(name);
  s->graphics().beginFill(0xffffff);
  s->graphics().drawRect(0, 0, r.width, r.height);
  s->setPosition(r.x, r.y);
  return parent.addChild(std::move(s));
}

TEST(InputScript, RejectsMalformedLinesWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* expected;
  };
  for (Case c : {Case{"wait", "s.txt:1: expected: wait FRAMES"},
                 Case{"\n\nwait -1", "s.txt:3: expected: wait"},
                 Case{"tapxy 1", "expected: tapxy X Y"},
                 Case{"until", "expected: until SCENE"},
                 Case{"resume soon", "expected: resume SECONDS"},
                 Case{"jump 3", "unknown command \"jump\""},
                 Case{"key", "expected: key NAME"},
                 Case{"key Space Enter", "expected: key NAME"},
                 Case{"key Return", "unknown key \"Return\" (Space, Enter"},
                 Case{"key space", "unknown key"},
                 Case{"key F13", "unknown key"},
                 Case{"key 10", "unknown key"},
                 Case{"wheel", "expected: wheel DY [X Y]"},
                 Case{"wheel up", "expected: wheel DY"},
                 Case{"wheel 1 2", "expected: wheel DY [X Y]"},
                 Case{"wheel 1 2 y", "expected: wheel DY"},
                 Case{"key Shift+", "unknown key"},
                 Case{"key Shift+Shift+Tab", "unknown key"},
                 Case{"key shift+Tab", "unknown key"},
                 Case{"pad", "expected: pad BUTTON"},
                 Case{"pad a b", "expected: pad BUTTON"},
                 Case{"pad A", "unknown pad button \"A\" (a, b, start"},
                 Case{"pad select", "unknown pad button"},
                 Case{"release", "expected: release NAME"},
                 Case{"release ctrl", "unknown key \"ctrl\""}}) {
    InputScript s;
    Status st = s.parse(c.text, "s.txt");
    EXPECT_FALSE(st.ok()) << c.text;
    EXPECT_THAT(st.message(), HasSubstr(c.expected)) << c.text;
  }
  InputScript ok;
  // The comment and the blank line yield no command and the carriage return is not taken as part
  // of the number, which leaves wait and quit.
  EXPECT_TRUE(ok.parse("# comment\n\nwait 2\r\nquit\n", "s.txt").ok());
  EXPECT_EQ(ok.commands().size(), 2u);
}

TEST(InputScript, RefusesNumbersThatAreNotFiniteOrTooLarge) {
  // Each once reached the clock or the pointer path and overflowed there.
  for (const char* line : {"resume nan", "resume inf", "resume 1e300", "resume -1", "resume 3.2e9", "tapxy nan 3",
                           "tapxy 3 -inf", "wheel nan", "wheel 1 inf 3"}) {
    InputScript s;
    EXPECT_FALSE(s.parse(line, "s.txt").ok()) << line;
  }
  // 3e8 seconds is about nine and a half years and passes, while 3.2e9, about a century, is
  // refused above; the limit lies between the two.
  InputScript longAbsence;
  EXPECT_TRUE(longAbsence.parse("resume 3e8", "s.txt").ok()) << "years away is a real absence";
}

// A script path comes from outside, so an endless device and a folder must be turned down with a
// reason instead of being read.
TEST(InputScript, LoadsOnlyARegularFileOfBoundedSize) {
  InputScript s;
  EXPECT_THAT(s.load("/dev/zero").message(), HasSubstr("cannot read input script /dev/zero: not a regular file"));
  EXPECT_THAT(s.load("/").message(), HasSubstr("it is a folder"));
  EXPECT_THAT(s.load("/no/such/script.txt").message(), HasSubstr("/no/such/script.txt: cannot be read"));
}

TEST(InputScript, TapReachesTheListenerThroughThePointerPath) {
  World w;
  Sprite* scene = button(w.stage(), "scene", {0, 0, 640, 960});
  Sprite* ok = button(*scene, "okBtn", {100, 700, 200, 80});
  int presses = 0, releases = 0;
  ok->addEventListener(PointerEvent::PRESS, [&](Event&) { ++presses; });
  ok->addEventListener(PointerEvent::RELEASE, [&](Event& e) {
    ++releases;
    // The button lies inside the scene, yet the event must name the button itself as its target.
    EXPECT_EQ(e.target(), ok);
  });
  FakeHost host;
  host.root = scene;
  InputScript s;
  ASSERT_TRUE(s.parse("wait 2\ntap okBtn\nshot a.png\nsuspend\nresume 900\nquit\n", "s.txt").ok());
  // A wait is counted in calls of beforeFrame, not in clock time: no tick runs here. With "wait 2"
  // the first two calls return Continue, and the third runs the tap and all that follows it.
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Continue);
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Continue);
  EXPECT_EQ(presses, 0) << "two frames pass first";
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Finished);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_THAT(host.calls, ::testing::ElementsAre("shot a.png", "suspend", "resume 900", "quit"));
}

TEST(InputScript, KeysGoThroughTheStageKeyPathInOrderWithTaps) {
  World w;
  Sprite* scene = button(w.stage(), "scene", {0, 0, 640, 960});
  std::vector<std::string> seen;
  w.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                             [&](Event& e) { seen.push_back(static_cast<KeyboardEvent&>(e).key); });
  scene->addEventListener(PointerEvent::RELEASE, [&](Event&) { seen.push_back("tap"); });
  std::vector<std::string> observed;
  // The observer sees input before it is told apart as key or pad, so a pad button shows up as
  // plain "start" here but as "pad start" in the listener's list. A tap carries no key and is
  // skipped.
  w.stage().setInputObserver([&](const Stage::Input& in) {
    if (in.key) observed.push_back(*in.key);
  });
  FakeHost host;
  host.root = scene;
  InputScript s;
  w.stage().addEventListener(GamepadEvent::BUTTON_DOWN,
                             [&](Event& e) { seen.push_back("pad " + static_cast<GamepadEvent&>(e).button); });
  ASSERT_TRUE(
      s.parse("key Escape\nwait 1\nkey 7\ntapxy 5 5\nkey F12\npad start\nkey Shift+Tab\nkey Enter\n", "s.txt").ok());
  // The first call sends Escape and stops at "wait 1"; the second sends the remaining seven lines
  // together, so their order within one frame is tested too.
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Continue);
  EXPECT_THAT(seen, ::testing::ElementsAre("Escape"));
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Finished);
  EXPECT_THAT(seen, ::testing::ElementsAre("Escape", "7", "tap", "F12", "pad start", "Shift+Tab", "Enter"));
  EXPECT_THAT(observed, ::testing::ElementsAre("Escape", "7", "F12", "start", "Shift+Tab", "Enter"))
      << "as a real key press is seen";
}

// Ctrl is held from its key to its release, in a script as in the window, and a recording writes
// the release back as it came.
TEST(InputScript, AHeldKeyIsLetGoByReleaseAndRecordedSo) {
  World w;
  Sprite* scene = button(w.stage(), "scene", {0, 0, 640, 960});
  std::vector<std::string> seen;
  w.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                             [&](Event& e) { seen.push_back("down " + static_cast<KeyboardEvent&>(e).key); });
  w.stage().addEventListener(KeyboardEvent::KEY_UP,
                             [&](Event& e) { seen.push_back("up " + static_cast<KeyboardEvent&>(e).key); });
  qm::test::TempDir dir("qm_release_");
  std::string recorded = dir.path() + "/rec.txt";
  {
    // The recorder listens on the same stage the script plays into, so it must be open before the
    // first command runs.
    InputRecorder recorder(w.stage(), w.clock, [&] { return scene; });
    ASSERT_TRUE(recorder.open(recorded).ok());
    FakeHost host;
    host.root = scene;
    InputScript s;
    ASSERT_TRUE(s.parse("key Ctrl\nwait 2\nrelease Ctrl\n", "s.txt").ok());
    // The third call sends the release and returns Finished, which ends the loop after two ticks.
    // The bound of 5 keeps a script that never finishes from hanging the test.
    for (int i = 0; i < 5 && s.beforeFrame(w.stage(), host) == InputScript::Step::Continue; ++i) w.runtime.tick();
    // Exactly two events: Ctrl is not let go by itself while the script waits.
    EXPECT_THAT(seen, ::testing::ElementsAre("down Ctrl", "up Ctrl"));
    // The recording is finished and the recorder destroyed before the file is read back below.
    ASSERT_TRUE(recorder.finish());
  }
  std::ifstream in(recorded);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_THAT(text, HasSubstr("key Ctrl\n"));
  EXPECT_THAT(text, HasSubstr("release Ctrl\n"));
  EXPECT_LT(text.find("key Ctrl"), text.find("release Ctrl"));
}

// A tap must fail where a finger would, and not deliver its event straight to the named object.
TEST(InputScript, TapOnSomethingATouchCannotReachFailsClearly) {
  struct Case {
    std::function<void(Sprite& scene, Sprite& target)> setup;
    const char* why;
  };
  for (Case c : {Case{[](Sprite&, Sprite&t) { t.setVisible(false); }, "not visible"},
                 Case{[](Sprite&s, Sprite&) {
                        // Added after okBtn, so it lies above it and takes the touch.
                        button(s, "cover", {0, 0, 640, 960});
                      },
                      "covered: touches there reach"},
                 Case{[](Sprite&, Sprite&t) { t.setX(2000); }, "no part of it lies on the stage"},
                 Case{[](Sprite&, Sprite&t) { t.setMouseEnabled(false); }, "covered"}}) {
    World w;
    Sprite* scene = w.stage().addChild(std::make_unique<Sprite>());
    scene->setName("scene");
    Sprite* target = button(*scene, "okBtn", {100, 700, 200, 80});
    c.setup(*scene, *target);
    FakeHost host;
    host.root = scene;
    InputScript s;
    ASSERT_TRUE(s.parse("tap okBtn\n", "s.txt").ok());
    EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Failed) << c.why;
    EXPECT_THAT(s.error(), HasSubstr("s.txt:1: tap okBtn: not hittable: ")) << c.why;
    EXPECT_THAT(s.error(), HasSubstr(c.why));
  }
  // A path that matches nothing fails with its own reason, apart from an object that exists but
  // cannot be hit.
  World w;
  FakeHost host;
  host.root = w.stage().addChild(std::make_unique<Sprite>());
  InputScript s;
  ASSERT_TRUE(s.parse("tap nothing.here\n", "s.txt").ok());
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Failed);
  EXPECT_THAT(s.error(), HasSubstr("no object at this path"));
}

TEST(InputScript, UntilWaitsForTheSceneOrGivesUp) {
  World w;
  FakeHost host;
  InputScript s;
  ASSERT_TRUE(s.parse("until TitleScene 3\n", "s.txt").ok());
  // The limit of 3 allows three calls that return Continue; the fourth fails.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Continue);
  EXPECT_EQ(s.beforeFrame(w.stage(), host), InputScript::Step::Failed);
  EXPECT_THAT(s.error(), HasSubstr("not reached within 3 frames (current scene: changing)"));
  InputScript t;
  ASSERT_TRUE(t.parse("until TitleScene 3\n", "s.txt").ok());
  EXPECT_EQ(t.beforeFrame(w.stage(), host), InputScript::Step::Continue);
  host.scene = "TitleScene";
  // Once the scene name matches, the same call moves on to the end of the script, with no extra
  // frame spent.
  EXPECT_EQ(t.beforeFrame(w.stage(), host), InputScript::Step::Finished);
}

TEST(Letterbox, StageFitsWholeAndCentred) {
  struct Case {
    double w, h, scale, offX, offY;
  };
  // The scale is the smaller of the two ratios and the spare room is split evenly. For 1920x1080
  // the ratios are 3 and 1.125, so the stage is 720 wide and (1920 - 720) / 2 = 600 is left on
  // either side.
  for (Case c : {Case{640, 960, 1, 0, 0}, Case{1280, 1920, 2, 0, 0}, Case{1920, 1080, 1.125, 600, 0},
                 Case{640, 1136, 1, 0, 88}, Case{320, 960, 0.5, 0, 240}}) {
    Letterbox l = Letterbox::fit(c.w, c.h, 640, 960);
    EXPECT_DOUBLE_EQ(l.scale, c.scale) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(l.offsetX, c.offX) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(l.offsetY, c.offY) << c.w << "x" << c.h;
    // Maps the window point of the stage's lower right corner back: in the 1920x1080 case (1320,
    // 1080) must give (640, 960), within rounding.
    Point corner = l.toStage({c.offX + 640 * c.scale, c.offY + 960 * c.scale});
    EXPECT_NEAR(corner.x, 640, 1e-9);
    EXPECT_NEAR(corner.y, 960, 1e-9);
  }
}

}  // namespace
}  // namespace rt::test
