/*
 * Timers read the steady clock, which setting the system time cannot disturb; saved times read the
 * system clock plus an offset.
 */
#include "runtime/system/Clock.h"

#include <chrono>

namespace rt {

static int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

SystemClock::SystemClock() : startNs_(steadyNs()) {}

double SystemClock::nowMs() const { return double(steadyNs() - startNs_) / 1e6; }

// The offset's fraction is dropped only here, so two advances of 0.6 s add 1.
int64_t SystemClock::epochSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
         int64_t(wallOffsetS_);
}

}  // namespace rt
