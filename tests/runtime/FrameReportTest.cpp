#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "../common/TempDir.h"
#include "TestSupport.h"
#include "runtime/system/FrameReport.h"
#include "runtime/system/PosixFileSystem.h"
#include "runtime/system/ProcessMemory.h"
#include "runtime/system/RunLoop.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

// Figures the test decides: a stopwatch it moves and a resident size it sets.
struct FakeSources {
  double now = 0;
  long resident = 1000;
  long highWater = 5000;
  FrameReport::Sources sources() {
    return {[this] { return now; }, [this] { return resident; }, [this] { return highWater; }};
  }
};

// `key value` lines of a written report; repeated keys (the memory series) keep their last value.
std::map<std::string, std::string> readReport(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::map<std::string, std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    auto space = line.find(' ');
    out[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
  }
  return out;
}

struct FrameReportTest : ::testing::Test {
  qm::test::TempDir dir{"qm_frame_report_"};
  PosixFileSystem fs;
  FakeSources fake;
  std::string path = (dir / "report.txt").string();
  // One frame of `ms` work at resident size `kb`.
  void frame(FrameReport& r, double ms, long kb) {
    fake.resident = kb;
    r.beginFrame();
    fake.now += ms;
    r.endFrame();
  }
};

TEST_F(FrameReportTest, KeepsTheLongestFrameAndTheMemoryAtStartDayOnePeakAndEnd) {
  FrameReport r(fs, path, fake.sources());
  ASSERT_TRUE(r.start().ok());
  // Memory is looked at on the first frame and every kSampleEvery frames after it.
  struct Step {
    long frames;
    double ms;
    long kb;
  };
  const Step steps[] = {{1, 3, 2000}, {47, 1, 3000}, {1, 40, 3000}, {48, 2, 9000}, {48, 2, 4000}};
  for (const Step& s : steps) {
    for (long i = 0; i < s.frames; ++i) frame(r, s.ms, s.kb);
    if (r.frames() == 48) r.dayOneOver();
  }
  r.dayOneOver();  // only the first call counts
  r.reached(2, true);
  r.reached(3, false);
  r.reached(1, true);
  r.sceneStarted("TitleScene");
  r.sceneStarted("RoomScene");
  r.sceneStarted("TitleScene");
  r.sceneStarted("");
  ASSERT_TRUE(r.finish().ok());
  EXPECT_EQ(r.frames(), 145);
  EXPECT_DOUBLE_EQ(r.longestMs(), 40);
  EXPECT_EQ(r.longestAt(), 49);
  auto got = readReport(path);
  EXPECT_EQ(got["state"], "final");
  EXPECT_EQ(got["frames"], "145");
  EXPECT_EQ(got["longest_frame_ms"], "40.000");
  EXPECT_EQ(got["longest_frame_at"], "49");
  EXPECT_EQ(got["rss_start_kb"], "2000");
  EXPECT_EQ(got["rss_day1_kb"], "3000");
  EXPECT_EQ(got["rss_peak_kb"], "9000");
  EXPECT_EQ(got["rss_end_kb"], "4000");
  EXPECT_EQ(got["rss_high_water_kb"], "5000");
  EXPECT_EQ(got["reached_day"], "3");
  EXPECT_EQ(got["reached_night"], "2");
  EXPECT_EQ(got["scenes"], "TitleScene RoomScene");
  // The run is over: no spare copy is left beside the report.
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FrameReportTest, ARunThatIsCutShortLeavesItsFiguresUpToTheLastRewrite) {
  FrameReport r(fs, path, fake.sources());
  ASSERT_TRUE(r.start().ok());
  EXPECT_EQ(readReport(path)["state"], "running");
  EXPECT_EQ(readReport(path)["frames"], "0");
  for (long i = 0; i < FrameReport::kWriteEvery + 5; ++i) frame(r, i == 10 ? 25 : 1, 1000 + i);
  // Killed here: the file holds what the rewrite at kWriteEvery frames saw, and a memory series.
  auto got = readReport(path);
  EXPECT_EQ(got["state"], "running");
  EXPECT_EQ(got["frames"], std::to_string(FrameReport::kWriteEvery));
  EXPECT_EQ(got["longest_frame_at"], "11");
  EXPECT_EQ(got["rss_kb"],
            std::to_string(FrameReport::kWriteEvery) + " " + std::to_string(1000 + FrameReport::kWriteEvery - 1));
  EXPECT_EQ(got["rss_day1_kb"], "-");
}

TEST_F(FrameReportTest, AReportThatCannotBeWrittenSaysWhichFile) {
  std::string inMissingFolder = (dir / "no-such-folder" / "report.txt").string();
  FrameReport r(fs, inMissingFolder, fake.sources());
  Status s = r.start();
  ASSERT_FALSE(s.ok());
  EXPECT_THAT(s.message(), HasSubstr(inMissingFolder));
  frame(r, 1, 1000);
  EXPECT_FALSE(r.finish().ok());
}

TEST(ProcessMemoryTest, TheResidentSizeGrowsWithMemoryInUse) {
  long before = ProcessMemory::residentKb();
  ASSERT_GT(before, 0);
  // 64 MiB written to, so that every page is resident.
  std::vector<char> block(size_t(64) << 20, 1);
  volatile char kept = block[block.size() / 2];  // the block is used, so it is really made
  long after = ProcessMemory::residentKb();
  EXPECT_GT(after, before + 32 * 1024) << int(kept);
  // The high-water mark is kept by the kernel a little behind the pages it counts.
  EXPECT_GT(ProcessMemory::peakResidentKb(), before + 32 * 1024);
}

// The loop measures a frame's work, not the wait for its turn.
struct SlowWaiter : Backend {
  VirtualClock clock_;
  FakeSources& fake;
  explicit SlowWaiter(FakeSources& f) : fake(f) {}
  Clock& clock() override { return clock_; }
  bool waitForTick(Runtime&) override {
    fake.now += 1000;  // a long wait for the next frame's turn (or time in the background)
    return true;
  }
  void tickDone(Runtime&) override {
    fake.now += 2;  // presenting the frame is work
    clock_.advanceMs(1000.0 / 24);
  }
  void passWallTime(double) override {}
  bool endsWithScript() const override { return true; }
};

struct NoGame : RunLoop::Game {
  DisplayObject* pathRoot() override { return nullptr; }
  std::string currentSceneName() override { return ""; }
};

TEST_F(FrameReportTest, TheRunLoopTimesEachFramesWorkWithoutTheWaitBeforeIt) {
  World w;
  long frameNo = 0;
  w.stage().addFrameListener([&] { fake.now += ++frameNo == 3 ? 30 : 5; });
  SlowWaiter backend(fake);
  NoGame game;
  FrameReport report(fs, path, fake.sources());
  ASSERT_TRUE(report.start().ok());
  long after = 0;
  RunLoop loop(w.runtime, backend, game);
  RunLoop::Settings settings;
  settings.frames = 5;
  settings.report = &report;
  settings.afterTick = [&] { ++after; };
  EXPECT_EQ(loop.run(settings), 0);
  EXPECT_EQ(report.frames(), 5);
  EXPECT_EQ(after, 5);
  EXPECT_DOUBLE_EQ(report.longestMs(), 32);
  EXPECT_EQ(report.longestAt(), 3);
}

}  // namespace
}  // namespace rt::test
