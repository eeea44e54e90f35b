/*
 * Checks that due timers run in order of their due time, first on a bare queue handed explicit
 * times, then through a runtime ticked on a virtual clock.
 */
#include <gmock/gmock.h>

#include "TestSupport.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/system/TimerQueue.h"

namespace rt::test {
namespace {

TEST(TimerQueue, OneShotAndRepeatingFireInDueOrder) {
  TimerQueue q;
  std::vector<std::string> log;
  q.setTimeout(0, 1000, [&] { log.push_back("once@1000"); });
  TimerId rep = q.setInterval(0, 400, [&] { log.push_back("every400"); });
  q.deliverDue(399);
  EXPECT_TRUE(log.empty());
  // By 1000 the repeating timer has come due at 400 and 800, both ahead of the one-shot; its next
  // turn, 1200, is cancelled.
  q.deliverDue(1000);
  EXPECT_THAT(log, ::testing::ElementsAre("every400", "every400", "once@1000"));
  q.cancel(rep);
  q.deliverDue(5000);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(q.size(), 0u);
}

TEST(TimerQueue, RuntimeFiresTimersBetweenFramesOnTheVirtualClock) {
  World w;
  int fired = 0;
  w.runtime.setTimeout(100, [&] { ++fired; });
  w.tick(2);  // 0 ms and 41.7 ms
  EXPECT_EQ(fired, 0);
  w.tick(2);  // 83.3 ms, 125 ms
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace rt::test
