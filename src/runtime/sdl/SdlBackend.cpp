#include "runtime/sdl/SdlBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "runtime/system/Runtime.h"

namespace rt {

namespace {
// With the frame rate at 0 the loop still turns this often, for timers and input.
constexpr double kIdleTickMs = 50;
// After a stall longer than this, frames start again from now instead of racing to catch up.
constexpr double kMaxLagMs = 250;
}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const SdlWindow::Config& config, int stageWidth, int stageHeight,
                                             std::string& error) {
  std::unique_ptr<SdlWindow> window = SdlWindow::open(config, stageWidth, stageHeight, error);
  if (!window) return nullptr;
  return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(window)));
}

bool SdlBackend::showErrorBox(const std::string& title, const std::string& text, std::string& error) {
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0) return true;
  error = SDL_GetError();
  return false;
}

SdlBackend::SdlBackend(std::unique_ptr<SdlWindow> window) : window_(std::move(window)), platform_(*window_) {
  Platform::install(&platform_);
}

SdlBackend::~SdlBackend() { Platform::install(nullptr); }

bool SdlBackend::waitForTick(Runtime& runtime) {
  double fps = runtime.stage().frameRate();
  double period = fps > 0 ? 1000.0 / fps : kIdleTickMs;
  double now = clock_.nowMs();
  if (nextTickMs_ < 0) nextTickMs_ = now;
  // Input is delivered even when the frame is already due. The wait is rounded up to a whole
  // millisecond: rounded down, the last fraction of every frame period became waits of 0 ms, a loop
  // polling the display connection until the deadline.
  do {
    ++eventWaits_;
    if (!window_->pumpEvents(runtime, int(std::ceil(std::max(0.0, nextTickMs_ - now))))) return false;
    now = clock_.nowMs();
  } while (now < nextTickMs_);
  nextTickMs_ += period;
  if (now - nextTickMs_ > kMaxLagMs) nextTickMs_ = now;
  return true;
}

void SdlBackend::tickDone(Runtime& runtime) {
  if (onFrameSize_ && (window_->pixelWidth() != toldWidth_ || window_->pixelHeight() != toldHeight_)) {
    toldWidth_ = window_->pixelWidth();
    toldHeight_ = window_->pixelHeight();
    onFrameSize_(toldWidth_, toldHeight_);
  }
  window_->present([&](Framebuffer& frame, const Matrix& toPixels, bool whole, std::vector<PixelRect>& changed) {
    if (whole) renderer_.invalidate();
    renderer_.renderChanges(runtime.stage(), frame, toPixels, changed);
  });
}

}  // namespace rt
