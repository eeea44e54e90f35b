// A whole `best` game of the shipped story, headless, as its own process: the most memory it ever
// holds stays within a bound, and after the first day each further day adds little to it (what a
// day leaves behind would pile up over a game). The day is read from the save the game writes; the
// peak from the process's own high-water mark.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "../common/TempDir.h"
#include "store/SaveCodec.h"
#include "store/Value.h"

namespace qm::test {
namespace {

constexpr long kPeakBoundKb = 60 * 1024;
constexpr long kDayGrowthBoundKb = 5 * 1024;

long highWaterKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;  // gone, or not yet running the game
}

// The day the save holds, or 0 while there is none yet (or it is being replaced).
int savedDay(const std::string& dataDir) {
  std::ifstream in(dataDir + "/rilo_prim", std::ios::binary);
  if (!in) return 0;
  std::stringstream bytes;
  bytes << in.rdbuf();
  DecodeResult r = SaveCodec::decodeFile(bytes.str());
  if (!r || r.value->kind() != Value::Kind::Map) return 0;
  const Value* day = r.value->asMap().find("dayCount");
  return day ? int(day->asInt()) : 0;
}

TEST(PeakMemory, AWholeBestGameHeadlessStaysUnderItsBoundAndEachDayAddsLittle) {
  TempDir data("qm-peak-memory-");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    execl(QM_GAME, QM_GAME, "--headless", "--autoplay", "best", "--data-dir", data.path().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  std::map<int, long> peakByDay;  // the high-water mark last seen while the save held that day
  int lastDay = 0;
  int status = 0;
  rusage usage{};
  for (;;) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    ASSERT_GE(done, 0);
    if (done == pid) break;
    long hwm = highWaterKb(pid);
    // After the ending the save is ready for a new game on day 1 again: that still counts as the last day.
    if (int day = savedDay(data.path()); day > 0 && hwm > 0) lastDay = std::max(lastDay, day);
    if (lastDay > 0 && hwm > 0) peakByDay[lastDay] = hwm;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game did not finish its run";
  long peak = usage.ru_maxrss;  // kB
  ASSERT_FALSE(peakByDay.empty());
  peakByDay[peakByDay.rbegin()->first] = peak;  // the last day lasts until the end
  EXPECT_LE(peak, kPeakBoundKb) << "peak resident memory of a whole game, kB";
  for (int day = 1; day <= 5; ++day) EXPECT_TRUE(peakByDay.count(day)) << "day " << day << " was never seen";
  std::ostringstream days;
  for (auto [day, kb] : peakByDay) days << " day " << day << ": " << kb << " kB";
  // Each day after the first, and what follows the last (the ending, with the save on the day after).
  for (auto it = std::next(peakByDay.begin()); it != peakByDay.end(); ++it)
    EXPECT_LT(it->second - std::prev(it)->second, kDayGrowthBoundKb)
        << "day " << it->first << " added too much;" << days.str();
  std::cout << "peak" << days.str() << "\n";
}

}  // namespace
}  // namespace qm::test
