// Time as the program sees it: milliseconds since start for timers and frame gates, and wall-clock
// seconds for saved times. Headless runs use the virtual clock (headless/VirtualClock.h), which
// moves only when told to, so every run is repeatable.
#pragma once

#include <cstdint>

namespace rt {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;          // monotonic, since the program started
  virtual int64_t epochSeconds() const = 0;  // whole seconds since 1970-01-01 UTC
};

class SystemClock : public Clock {
 public:
  SystemClock();
  double nowMs() const override;
  int64_t epochSeconds() const override;
  // Moves the wall clock ahead (a script's stay in the background replayed in a window).
  void advanceWallSeconds(double s) { wallOffsetS_ += s; }

 private:
  int64_t startNs_;
  double wallOffsetS_ = 0;
};

}  // namespace rt
