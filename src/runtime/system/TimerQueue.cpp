/*
 * Keeps timers by id and fires the due ones on the caller's clock. Each round scans for the
 * earliest due timer, so timers set or cancelled by a callback count at once.
 */
#include "runtime/system/TimerQueue.h"

#include <algorithm>

namespace rt {

TimerId TimerQueue::setTimeout(double nowMs, double delayMs, std::function<void()> fn) {
  TimerId id = next_++;
  timers_[id] = {nowMs + std::max(0.0, delayMs), 0, std::move(fn)};
  return id;
}

TimerId TimerQueue::setInterval(double nowMs, double periodMs, std::function<void()> fn) {
  TimerId id = next_++;
  // At least 1 ms, since a period of 0 marks a one-shot.
  double p = std::max(1.0, periodMs);
  timers_[id] = {nowMs + p, p, std::move(fn)};
  return id;
}

void TimerQueue::cancel(TimerId id) { timers_.erase(id); }

void TimerQueue::deliverDue(double nowMs) {
  while (true) {
    // Earliest due first; ties in creation order.
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->second.dueMs <= nowMs && (best == timers_.end() || it->second.dueMs < best->second.dueMs)) best = it;
    if (best == timers_.end()) return;
    TimerId id = best->first;
    // Copied, and the timer moved on or erased, before the call, so a callback may cancel its own
    // timer. With period 100, first due at 100 and nowMs 350, it fires three times and is next due
    // at 400.
    std::function<void()> fn = best->second.fn;
    if (best->second.periodMs > 0)
      best->second.dueMs += best->second.periodMs;
    else
      timers_.erase(best);
    fn();
    (void)id;
  }
}

}  // namespace rt
