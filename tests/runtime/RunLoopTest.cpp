#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>

#include "../common/TempDir.h"
#include "TestSupport.h"
#include "runtime/headless/HeadlessBackend.h"
#include "runtime/system/Platform.h"
#include "runtime/system/RunLoop.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A window stand-in: delivers "player" input at given ticks from inside waitForTick, as the SDL
// back end does, and closes at a given tick.
struct FakeWindow : Backend {
  VirtualClock& clock_;
  std::map<long, std::function<void(Stage&)>> player;  // by the number of ticks done
  // The tick count starts at 0 and only grows, so -1 means the window never closes by itself.
  long closeAt = -1;
  long done = 0;
  double wallPassed = 0;
  explicit FakeWindow(VirtualClock& c) : clock_(c) {}
  Clock& clock() override { return clock_; }
  bool waitForTick(Runtime& runtime) override {
    // Closing is checked before input, so anything planned for the closing tick is not delivered.
    if (done == closeAt) return false;
    if (auto it = player.find(done); it != player.end()) it->second(runtime.stage());
    return true;
  }
  void tickDone(Runtime&) override {
    ++done;
    // One frame at 24 frames a second, about 41.67 ms, on a clock that moves only when told to.
    clock_.advanceMs(1000.0 / 24);
  }
  // Only adds up the seconds. The virtual clock is left alone.
  void passWallTime(double s) override { wallPassed += s; }
  bool endsWithScript() const override { return false; }
};

struct NoGame : RunLoop::Game {
  DisplayObject* root = nullptr;
  DisplayObject* pathRoot() override { return root; }
  std::string currentSceneName() override { return ""; }
};

struct RunLoopTest : ::testing::Test {
  World w;
  NoGame game;
  std::vector<std::string> log;
  // Clears any exit request left by earlier tests before listening, since a pending one could end
  // a run early.
  void SetUp() override {
    Platform::current().clearExitRequest();
    for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING})
      w.stage().addEventListener(type, [this, type](Event&) { log.push_back(type); });
    w.stage().addEventListener(KeyboardEvent::KEY_DOWN,
                               [this](Event& e) { log.push_back("key " + static_cast<KeyboardEvent&>(e).key); });
    w.stage().addFrameListener([this] { log.push_back("frame " + std::to_string(w.runtime.frameCount())); });
  }
  void TearDown() override { Platform::current().clearExitRequest(); }
  InputScript script(const char* text) {
    InputScript s;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    // The name "s.txt" is what script errors quote.
    EXPECT_TRUE(s.parse(text, "s.txt").ok());
    return s;
  }
};

TEST_F(RunLoopTest, TheWindowDeliversInputBeforeTheScriptAndKeepsRunningAfterIt) {
  FakeWindow window(w.clock);
  window.player[1] = [](Stage& s) { s.keyDown("A"); };
  window.player[3] = [](Stage& s) { s.keyDown("B"); };
  window.closeAt = 4;
  // The wait lets tick 1 pass, so the remaining steps all run at the start of tick 2, right after
  // the player's "A". From tick 3 on only the window supplies input.
  InputScript s = script("wait 1\nkey Space\nsuspend\nresume 900\n");
  RunLoop loop(w.runtime, window, game);
  RunLoop::Settings settings;
  settings.script = &s;
  EXPECT_EQ(loop.run(settings), 0);
  EXPECT_THAT(log, ElementsAre("frame 1", "key A", "key Space", "deactivate", "activate", "frame 2", "frame 3", "key B",
                               "frame 4", "exiting"))
      << "player input first, then the script's steps, then the tick; closing is the exiting event";
  EXPECT_EQ(window.wallPassed, 900) << "a resume passes the back end's wall time";
  EXPECT_EQ(loop.ticks(), 4);
}

TEST_F(RunLoopTest, EndsAtTheFrameLimitTheGamesExitOrAFailedStep) {
  struct Case {
    const char* name;
    const char* script;  // null: none
    long frames;
    std::function<void(Stage&)> atTick2;
    int status;
    long ticks;
    const char* error;
  };
  // A limit of -1 leaves the run without a frame limit. The script that quits after one tick shows
  // that quitting comes before the limit of 10.
  for (const Case& c : {
           Case{"frame limit", nullptr, 3, nullptr, 0, 3, ""},
           Case{"the game exits", nullptr, -1, [](Stage&) { Platform::current().requestExit(7); }, 7, 2, ""},
           Case{"a script step fails", "wait 2\ntap nothing\n", 10, nullptr, 1, 2, "s.txt:2: tap nothing"},
           Case{"a script quits", "wait 1\nquit\n", 10, [](Stage&) {}, 0, 1, ""},
       }) {
    SCOPED_TRACE(c.name);
    // The previous case may have left its own request behind, such as the 7.
    Platform::current().clearExitRequest();
    // Asks for exit 0 while the run is closing. The status must still be the one the case expects,
    // such as 7 or 1.
    w.stage().addEventListener(Event::EXITING, [](Event&) { Platform::current().requestExit(0); });
    FakeWindow window(w.clock);
    if (c.atTick2) window.player[2] = c.atTick2;
    InputScript s;
    if (c.script) s = script(c.script);
    // Gives the failing "tap nothing" step a tree to search. It lives for one case, so the root is
    // set anew on each pass.
    Sprite scene;
    game.root = &scene;
    RunLoop loop(w.runtime, window, game);
    RunLoop::Settings settings;
    settings.frames = c.frames;
    settings.script = c.script ? &s : nullptr;
    EXPECT_EQ(loop.run(settings), c.status);
    EXPECT_EQ(loop.ticks(), c.ticks);
    EXPECT_THAT(loop.error(), HasSubstr(c.error));
  }
}

TEST_F(RunLoopTest, HeadlessEndsWithItsScriptOnTheVirtualClockAndWritesTheLastFrame) {
  HeadlessBackend backend;
  Runtime runtime(backend.clock());
  std::vector<double> times;
  runtime.stage().addFrameListener([&] { times.push_back(backend.clock().nowMs()); });
  InputScript s = script("wait 3\nresume 60\n");
  qm::test::TempDir dir("qm_runloop_");  // goes, with the picture, whatever the outcome
  std::string png = (dir / "last.png").string();
  RunLoop loop(runtime, backend, game);
  RunLoop::Settings settings;
  settings.script = &s;
  settings.screenshot = png;
  int64_t wallBefore = backend.clock().epochSeconds();
  EXPECT_EQ(loop.run(settings), 0);
  ASSERT_EQ(times.size(), 3u) << "the run ends with its script";
  EXPECT_DOUBLE_EQ(times[2] - times[1], HeadlessBackend::kFrameMs);
  EXPECT_EQ(backend.clock().epochSeconds() - wallBefore, 60);
  EXPECT_TRUE(std::filesystem::exists(png));
  settings.screenshot = "/nonexistent-dir/x.png";
  settings.script = nullptr;
  settings.frames = 1;
  EXPECT_EQ(loop.run(settings), 1);
  EXPECT_THAT(loop.error(), HasSubstr("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace rt::test
