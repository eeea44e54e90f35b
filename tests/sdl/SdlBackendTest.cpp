// The window back end on SDL's dummy video driver: real SDL events go in, and the stage sees the
// key names and pointer points the game expects, between frames, before the tick.
#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

#include "runtime/sdl/SdlBackend.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"

namespace rt::test {
namespace {

using ::testing::ElementsAre;

struct SdlBackendTest : ::testing::Test {
  std::unique_ptr<SdlBackend> backend;
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SdlWindow::Config config;
    config.scale = 1;  // window pixels are stage points
    std::string error;
    backend = SdlBackend::open(config, 640, 960, error);
    ASSERT_NE(backend, nullptr) << error;
  }
  void TearDown() override {
    backend.reset();
    unsetenv("SDL_VIDEODRIVER");
  }
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    push(e);
  }
  static void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
};

TEST_F(SdlBackendTest, KeysAndClicksReachTheStageByTheirNamesAndPoints) {
  Runtime runtime(backend->clock());
  std::vector<std::string> seen;
  runtime.stage().setInputObserver([&](const Stage::Input& in) {
    if (in.key)
      seen.push_back("key " + *in.key);
    else if (in.kind != Stage::Input::Kind::Move)
      seen.push_back((in.kind == Stage::Input::Kind::Down ? "down " : "up ") + std::to_string(int(in.at.x)) + " " +
                     std::to_string(int(in.at.y)));
  });
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  mouse(SDL_MOUSEBUTTONUP, 110, 205);
  for (SDL_Keycode k : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE, SDLK_ESCAPE, SDLK_7, SDLK_KP_3, SDLK_q, SDLK_F2})
    key(k);
  key(SDLK_CAPSLOCK);           // no name: never delivered
  key(SDLK_F11);                // full screen, not a key for the game (and last: it resizes the window)
  key(SDLK_RETURN, KMOD_LALT);  // the same
  ASSERT_TRUE(backend->waitForTick(runtime));
  EXPECT_THAT(seen, ElementsAre("down 100 200", "up 110 205", "key Enter", "key Enter", "key Space", "key Escape",
                                "key 7", "key 3", "key Q", "key F2"));
}

// Shift travels with the key's name; a gamepad's buttons reach the stage by their own names, and
// buttons the game has no use for, or a pad that is not plugged in any more, send nothing.
TEST_F(SdlBackendTest, ShiftedKeysAndGamepadButtonsReachTheStageByName) {
  Runtime runtime(backend->clock());
  std::vector<std::string> seen;
  runtime.stage().setInputObserver([&](const Stage::Input& in) {
    if (in.kind == Stage::Input::Kind::Key) seen.push_back("key " + *in.key);
    if (in.kind == Stage::Input::Kind::Pad) seen.push_back("pad " + *in.key);
  });
  key(SDLK_TAB, KMOD_LSHIFT);
  key(SDLK_c, KMOD_RSHIFT);
  key(SDLK_TAB);
  const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_A,
                                              SDL_CONTROLLER_BUTTON_B,
                                              SDL_CONTROLLER_BUTTON_START,
                                              SDL_CONTROLLER_BUTTON_DPAD_UP,
                                              SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                              SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                              SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                                              SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                              SDL_CONTROLLER_BUTTON_GUIDE};
  for (SDL_GameControllerButton b : buttons) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = Uint8(b);
    push(e);
  }
  SDL_Event came{};
  came.type = SDL_CONTROLLERDEVICEADDED;
  came.cdevice.which = 99;  // no such device: nothing opens, nothing breaks
  push(came);
  SDL_Event gone{};
  gone.type = SDL_CONTROLLERDEVICEREMOVED;
  gone.cdevice.which = 12345;  // never opened: nothing to close
  push(gone);
  ASSERT_TRUE(backend->waitForTick(runtime));
  EXPECT_THAT(seen, ElementsAre("key Shift+Tab", "key Shift+C", "key Tab", "pad a", "pad b", "pad start", "pad up",
                                "pad down", "pad left", "pad right", "pad lb", "pad rb"));
}

// Ctrl is held: its press and its release both reach the stage (with Shift down too); the middle
// button hides the interface as H does, and the right button sends nothing.
TEST_F(SdlBackendTest, CtrlIsPressedAndLetGoAndTheMiddleButtonIsH) {
  Runtime runtime(backend->clock());
  std::vector<std::string> seen;
  runtime.stage().setInputObserver([&](const Stage::Input& in) {
    if (in.kind == Stage::Input::Kind::Key) seen.push_back("key " + *in.key);
    if (in.kind == Stage::Input::Kind::KeyUp) seen.push_back("release " + *in.key);
    if (in.kind == Stage::Input::Kind::Down || in.kind == Stage::Input::Kind::Up) seen.push_back("pointer");
  });
  key(SDLK_LCTRL);
  SDL_Event up{};
  up.type = SDL_KEYUP;
  up.key.keysym.sym = SDLK_LCTRL;
  push(up);
  key(SDLK_RCTRL, KMOD_LSHIFT);
  up.key.keysym.sym = SDLK_RCTRL;
  push(up);
  up.key.keysym.sym = SDLK_a;  // other keys are only ever pressed
  push(up);
  for (Uint8 button : {Uint8(SDL_BUTTON_MIDDLE), Uint8(SDL_BUTTON_RIGHT)}) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = button;
    e.button.x = 50;
    e.button.y = 50;
    push(e);
  }
  ASSERT_TRUE(backend->waitForTick(runtime));
  EXPECT_THAT(seen, ElementsAre("key Ctrl", "release Ctrl", "key Ctrl", "release Ctrl", "key H"));
}

// Full screen is one state, whether the game asks the platform or the player presses F11: each
// change is told, and the windowed frame to come back to stays as it was.
TEST_F(SdlBackendTest, FullScreenFromTheGameOrTheKeyIsOneStateAndIsTold) {
  Runtime runtime(backend->clock());
  std::vector<bool> told;
  Platform::current().onFullScreenChange = [&](bool on) { told.push_back(on); };
  WindowPlacement before = backend->window().placement();
  EXPECT_FALSE(before.fullScreen);
  Platform::current().setFullScreen(true);
  EXPECT_TRUE(Platform::current().fullScreen());
  EXPECT_TRUE(backend->window().placement().fullScreen);
  EXPECT_EQ(backend->window().placement().frame, before.frame);
  Platform::current().setFullScreen(true);  // no change, nothing told
  key(SDLK_F11);
  ASSERT_TRUE(backend->waitForTick(runtime));
  EXPECT_FALSE(Platform::current().fullScreen());
  key(SDLK_RETURN, KMOD_LALT);
  ASSERT_TRUE(backend->waitForTick(runtime));
  EXPECT_TRUE(Platform::current().fullScreen());
  Platform::current().setFullScreen(false);
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
  EXPECT_FALSE(backend->window().placement().fullScreen);
  Platform::current().onFullScreenChange = nullptr;
}

// A saved frame off every screen opens whole on the first display, at its saved size.
TEST(SdlWindowPlacement, AFrameOffEveryScreenOpensWholeOnTheFirst) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlWindow::Config config;
  config.placement = WindowPlacement{{90000, -90000, 320, 480}, false};
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::open(config, 640, 960, error);
  ASSERT_NE(window, nullptr) << error;
  SDL_Rect d{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &d), 0) << SDL_GetError();
  ScreenRect f = window->placement().frame;
  EXPECT_EQ(f.width, 320);
  EXPECT_EQ(f.height, 480);
  EXPECT_GE(f.x, d.x);
  EXPECT_GE(f.y, d.y);
  EXPECT_LE(f.x + f.width, d.x + d.w);
  EXPECT_LE(f.y + f.height, d.y + d.h);
  EXPECT_FALSE(window->isFullscreen());
  window.reset();
  unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlBackendTest, FramesComeAtTheStageRateAndClosingEndsTheWait) {
  Runtime runtime(backend->clock());
  ASSERT_TRUE(backend->waitForTick(runtime));
  double first = backend->clock().nowMs();
  for (int i = 0; i < 6; ++i) {
    runtime.tick();
    backend->tickDone(runtime);
    ASSERT_TRUE(backend->waitForTick(runtime));
  }
  // Six frame periods at 24 per second, give or take the machine's scheduling.
  EXPECT_GE(backend->clock().nowMs() - first, 6 * 1000.0 / 24 - 2);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(backend->waitForTick(runtime));
}

// Between frames the loop sleeps on the event queue until the next one is due, rather than polling
// it through the last fraction of a millisecond of every period.
TEST_F(SdlBackendTest, AFramePeriodWithoutInputIsWaitedOutInAFewSleeps) {
  Runtime runtime(backend->clock());
  ASSERT_TRUE(backend->waitForTick(runtime));
  long before = backend->eventWaits();
  constexpr int kFrames = 12;
  for (int i = 0; i < kFrames; ++i) {
    runtime.tick();
    backend->tickDone(runtime);
    ASSERT_TRUE(backend->waitForTick(runtime));
  }
  EXPECT_LE(backend->eventWaits() - before, 3 * kFrames);
}

}  // namespace
}  // namespace rt::test
