// The door between the run loop and a platform: where time comes from, how the loop waits for the
// next frame (and what arrives meanwhile), and what follows a frame. The window (sdl/) and the
// headless back end (headless/) implement it; the loop itself (RunLoop) is the same for both.
// Drawing, sound and device facts are not part of it: the back end sets those up itself.
#pragma once

#include "runtime/system/Clock.h"

namespace rt {

class Runtime;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual Clock& clock() = 0;
  // Returns when the next tick is due, having delivered to the runtime's stage whatever the platform
  // reported meanwhile (pointer, keys, focus, window changes). False once the player has closed the
  // application.
  virtual bool waitForTick(Runtime& runtime) = 0;
  // After each tick: the window shows the frame; the virtual clock moves on by one frame.
  virtual void tickDone(Runtime& runtime) = 0;
  // Wall-clock time passing with the application in the background (a script's `resume`).
  virtual void passWallTime(double seconds) = 0;
  // True when a run ends with its script (headless); a window stays open for the player.
  virtual bool endsWithScript() const = 0;
};

}  // namespace rt
