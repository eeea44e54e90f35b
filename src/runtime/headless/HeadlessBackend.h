// The back end without a window: a virtual clock that moves one frame (1/24 s) per tick, nothing
// arriving between frames but what a script sends, and frames as fast as the CPU allows. With the
// null sound back end (NullAudio) and the default Platform it runs the whole game repeatably.
#pragma once

#include "runtime/headless/VirtualClock.h"
#include "runtime/system/Backend.h"

namespace rt {

class HeadlessBackend : public Backend {
 public:
  static constexpr double kFrameMs = 1000.0 / 24.0;

  Clock& clock() override { return clock_; }
  bool waitForTick(Runtime&) override { return true; }
  void tickDone(Runtime&) override { clock_.advanceMs(kFrameMs); }
  void passWallTime(double seconds) override { clock_.advanceWallSeconds(seconds); }
  bool endsWithScript() const override { return true; }

 private:
  VirtualClock clock_;
};

}  // namespace rt
