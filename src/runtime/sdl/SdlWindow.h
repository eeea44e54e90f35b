// The game's window: shows the 640 x 960 stage scaled uniformly and letterboxed at any window size,
// maps mouse and touch to the stage's primary pointer and keys to the stage's key names, and turns
// focus and background changes into the lifecycle events. It neither paces frames (the SDL back
// end does) nor draws: the owner fills the window-sized pixel buffer it is handed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/system/Letterbox.h"
#include "runtime/system/Runtime.h"

namespace rt {

class SdlWindow {
 public:
  struct Config {
    std::string title = "Quillmere";
    double scale = 0;  // 0 = as large as fits the screen
    bool fullscreen = false;
  };
  // Fills `pixels` (ARGB32 premultiplied, `stride` bytes a row, width x height) with the frame,
  // drawing the stage through `stageToPixels`.
  using Painter = std::function<void(uint8_t* pixels, int width, int height, int stride, const Matrix& stageToPixels)>;

  static std::unique_ptr<SdlWindow> open(const Config& config, int stageWidth, int stageHeight, std::string& error);
  ~SdlWindow();

  // Waits up to timeoutMs for the first event, then delivers it and all pending ones to the
  // runtime's stage. False when the player closed the window.
  bool pumpEvents(Runtime& runtime, int timeoutMs);
  // Shows the frame, painting it only when the display tree or the window changed.
  void present(const Painter& paint);

  int pixelWidth() const { return pixelW_; }
  int pixelHeight() const { return pixelH_; }
  Letterbox letterbox() const { return Letterbox::fit(pixelW_, pixelH_, stageW_, stageH_); }
  void toggleFullscreen();

 private:
  SdlWindow() = default;
  bool handleEvent(const void* event, Runtime& runtime);  // false: quit
  void updateSize();

  struct Impl;
  std::unique_ptr<Impl> impl_;
  int stageW_ = 640, stageH_ = 960;
  int pixelW_ = 0, pixelH_ = 0;
  bool active_ = true;
  long long primaryFinger_ = -1;
  uint64_t drawnRevision_ = 0;
};

}  // namespace rt
