// The back end without a window: a virtual clock that moves one frame (1/24 s) per tick, nothing
// arriving between frames but what a script sends, and frames as fast as the CPU allows. With the
// null sound back end (NullAudio) and the default Platform it runs the whole game repeatably.
// It draws nothing unless asked to: with drawing on, each tick repaints what changed into a frame
// of the stage's size, as a window would, so that a measured frame costs what it costs a player.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Backend.h"

namespace rt {

class HeadlessBackend : public Backend {
 public:
  static constexpr double kFrameMs = 1000.0 / 24.0;

  explicit HeadlessBackend(bool drawFrames = false) : drawFrames_(drawFrames) {}

  Clock& clock() override { return clock_; }
  bool waitForTick(Runtime&) override { return true; }
  void tickDone(Runtime& runtime) override;
  void passWallTime(double seconds) override { clock_.advanceWallSeconds(seconds); }
  bool endsWithScript() const override { return true; }

  // The last frame drawn (empty when drawing is off).
  const Framebuffer& frame() const { return frame_; }

 private:
  VirtualClock clock_;
  bool drawFrames_;
  std::unique_ptr<Renderer> renderer_;
  Framebuffer frame_;
  std::vector<PixelRect> drawn_;
};

}  // namespace rt
