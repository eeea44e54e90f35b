// The window back end: the SDL window and platform, the real clock, frames paced at the stage's
// frame rate (every 50 ms at rate 0, so timers and input still arrive), and each frame drawn into
// the window after its tick. Sound is opened separately (audio/OpenAudio.h).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/render/Renderer.h"
#include "runtime/sdl/SdlPlatform.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/system/Backend.h"

namespace rt {

class SdlBackend : public Backend {
 public:
  // Opens the window and installs the SDL platform; null with the reason in `error`.
  static std::unique_ptr<SdlBackend> open(const SdlWindow::Config& config, int stageWidth, int stageHeight,
                                          std::string& error);
  // A message box of its own, without a window or SDL set up first: for what stops the game before it
  // starts, told to a player who started it from a desktop launcher and sees no terminal. False with
  // the reason in `error` when none can be shown (no display).
  static bool showErrorBox(const std::string& title, const std::string& text, std::string& error);
  ~SdlBackend() override;

  Clock& clock() override { return clock_; }
  bool waitForTick(Runtime& runtime) override;
  void tickDone(Runtime& runtime) override;
  void passWallTime(double seconds) override { clock_.advanceWallSeconds(seconds); }
  bool endsWithScript() const override { return false; }
  const SdlWindow& window() const { return *window_; }
  // Told the window's size in pixels before the first frame and after every change of it.
  void onFrameSize(std::function<void(int pixelWidth, int pixelHeight)> listener) {
    onFrameSize_ = std::move(listener);
  }
  // How often the event queue was waited on so far: about once a frame while nothing arrives.
  long eventWaits() const { return eventWaits_; }

 private:
  explicit SdlBackend(std::unique_ptr<SdlWindow> window);

  std::unique_ptr<SdlWindow> window_;
  SdlPlatform platform_;
  SystemClock clock_;
  Renderer renderer_;
  double nextTickMs_ = -1;
  long eventWaits_ = 0;
  std::function<void(int, int)> onFrameSize_;
  int toldWidth_ = 0, toldHeight_ = 0;
};

}  // namespace rt
