// The clock of headless runs and tests: it moves only when told to, so every run is repeatable.
// It never reads the machine's time.
#pragma once

#include <cstdint>

#include "runtime/system/Clock.h"

namespace rt {

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(int64_t epochSeconds = 1'800'000'000) : epochStartMs_(double(epochSeconds) * 1000) {}
  double nowMs() const override { return nowMs_; }
  int64_t epochSeconds() const override { return int64_t((epochStartMs_ + nowMs_) / 1000); }
  void advanceMs(double ms) { nowMs_ += ms; }
  // Moves the wall clock only (time spent suspended, with no frames).
  void advanceWallSeconds(double s) { epochStartMs_ += s * 1000; }

 private:
  double nowMs_ = 0;
  double epochStartMs_;
};

}  // namespace rt
