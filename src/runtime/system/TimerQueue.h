// One-shot and repeating timers in milliseconds, fired between frames in due order.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace rt {

using TimerId = uint64_t;

class TimerQueue {
 public:
  TimerId setTimeout(double nowMs, double delayMs, std::function<void()> fn);
  TimerId setInterval(double nowMs, double periodMs, std::function<void()> fn);
  void cancel(TimerId id);
  bool active(TimerId id) const { return timers_.count(id) > 0; }
  // Fires everything due at nowMs. A repeating timer that fell behind fires once per period missed.
  void deliverDue(double nowMs);
  size_t size() const { return timers_.size(); }

 private:
  struct Timer {
    double dueMs;
    double periodMs;  // 0 = one-shot
    std::function<void()> fn;
  };
  std::map<TimerId, Timer> timers_;
  TimerId next_ = 1;
};

}  // namespace rt
