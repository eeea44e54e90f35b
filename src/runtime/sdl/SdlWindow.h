// The game's window: shows the 640 x 960 stage scaled uniformly and letterboxed at any window size,
// maps mouse and touch to the stage's primary pointer and keys to the stage's key names, and turns
// focus and background changes into the lifecycle events. It neither paces frames (the SDL back
// end does) nor draws itself: the owner paints the window-sized frame it is handed, which still
// holds the last frame, and says which rectangles it changed; only those reach the screen. By
// default the frame is the window's own surface (no GL context at all); QUILLMERE_PRESENT=gl
// presents through an SDL renderer instead, and QUILLMERE_FULL_REPAINT=1 asks for a whole frame
// every time (a debugging aid).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/render/Framebuffer.h"
#include "runtime/system/Letterbox.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/WindowPlacement.h"

namespace rt {

class SdlWindow {
 public:
  enum class Presenter { Surface, Gl };
  struct Config {
    std::string title = "Quillmere";
    double scale = 0;  // 0 = as large as fits the screen
    bool fullscreen = false;
    // Where the window stood last time; brought onto today's screens (WindowPlacement::clamped).
    // Without one (or with an empty frame) the window opens centred, as large as `scale` says.
    std::optional<WindowPlacement> placement;
    Presenter presenter = Presenter::Surface;  // QUILLMERE_PRESENT=gl overrides
    bool fullRepaint = false;                  // QUILLMERE_FULL_REPAINT=1 overrides
  };
  // Draws the stage through `stageToPixels` into `frame` (ARGB32 premultiplied, window-sized),
  // which holds the previous frame unless `whole` is true, and lists the rectangles it changed.
  using Painter =
      std::function<void(Framebuffer& frame, const Matrix& stageToPixels, bool whole, std::vector<PixelRect>& changed)>;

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
  void setFullscreen(bool on);
  bool isFullscreen() const;
  // The windowed frame (the last one before full screen, while full screen) and the state.
  WindowPlacement placement() const;
  // Told when full screen comes or goes, by setFullscreen or the player's F11 or Alt+Enter.
  std::function<void(bool fullScreen)> onFullscreenChanged;

 private:
  SdlWindow() = default;
  bool handleEvent(const void* event, Runtime& runtime);  // false: quit
  void updateSize();
  void presentToSurface(const Painter& paint);
  void presentThroughRenderer(const Painter& paint);
  void reportFirstFrame();
  void rememberFrame();
  bool withoutWindowManager() const;

  struct Impl;
  std::unique_ptr<Impl> impl_;
  int stageW_ = 640, stageH_ = 960;
  int pixelW_ = 0, pixelH_ = 0;
  bool active_ = true;
  long long primaryFinger_ = -1;
  uint64_t drawnRevision_ = 0;
  bool firstFrameShown_ = false;
  ScreenRect windowed_;           // the last windowed frame seen
  bool coveringDisplay_ = false;  // full screen made by moving the window (no window manager)
};

}  // namespace rt
