// Time as the program sees it: milliseconds since start for timers and frame gates, and wall-clock
// seconds for saved times. Headless runs use the virtual clock, which moves only when told to, so
// every run is repeatable.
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

 private:
  int64_t startNs_;
};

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
