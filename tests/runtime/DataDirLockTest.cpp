// One running copy per data folder: a second hold on the folder is refused while the first lasts,
// and a planted FIFO in the lock's place neither hangs nor is taken for the lock.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "runtime/system/DataDirLock.h"

namespace rt::test {
namespace {

namespace fs = std::filesystem;

struct TempFolder {
  std::string path;
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "qm-lock-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { fs::remove_all(path); }
};

TEST(DataDirLock, ASecondHoldIsRefusedUntilTheFirstEnds) {
  TempFolder dir;
  Status why = Status::success();
  DataDirLock::Failure failure = DataDirLock::Failure::None;
  auto first = DataDirLock::acquire(dir.path, why, failure);
  ASSERT_NE(first, nullptr) << why.message();
  auto second = DataDirLock::acquire(dir.path, why, failure);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(failure, DataDirLock::Failure::HeldElsewhere);
  EXPECT_FALSE(DataDirLock::mayRunWithout(failure));
  EXPECT_THAT(why.message(), ::testing::HasSubstr("the game is already running with the data folder " + dir.path));
  first.reset();
  EXPECT_NE(DataDirLock::acquire(dir.path, why, failure), nullptr) << "released when the holder ends";
}

TEST(DataDirLock, APlantedFifoOrAMissingFolderIsNoLock) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir.path + "/lock").c_str(), 0600), 0);
  Status why = Status::success();
  DataDirLock::Failure failure = DataDirLock::Failure::HeldElsewhere;
  EXPECT_EQ(DataDirLock::acquire(dir.path, why, failure), nullptr);
  EXPECT_NE(failure, DataDirLock::Failure::HeldElsewhere);
  EXPECT_THAT(why.message(), ::testing::HasSubstr("is not a regular file"));
  failure = DataDirLock::Failure::HeldElsewhere;
  EXPECT_EQ(DataDirLock::acquire(dir.path + "/none", why, failure), nullptr);
  EXPECT_NE(failure, DataDirLock::Failure::HeldElsewhere);
}

// Whatever stands in the lock's place leaves the save files beside it open to a second copy, so the
// game must not run without the lock; only a folder that takes no files at all may (it cannot be
// saved into either, and the game says so).
TEST(DataDirLock, OnlyAFolderThatTakesNoFilesMayBePlayedUnlocked) {
  struct Case {
    const char* what;
    std::function<void(const std::string& dir)> plant;
    bool mayRun;
    const char* says;
  };
  const Case cases[] = {
      {"a folder in its place", [](const std::string& d) { fs::create_directory(d + "/lock"); }, false,
       "is a folder, not the lock file"},
      {"a FIFO in its place", [](const std::string& d) { ::mkfifo((d + "/lock").c_str(), 0600); }, false,
       "is not a regular file"},
      {"a link in its place", [](const std::string& d) { fs::create_symlink(d + "/elsewhere", d + "/lock"); }, false,
       "cannot open"},
      {"a read-only folder",
       [](const std::string& d) { fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec); }, true,
       "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.mayRun && ::geteuid() == 0) continue;  // root writes into a read-only folder all the same
    TempFolder dir;
    c.plant(dir.path);
    Status why = Status::success();
    DataDirLock::Failure failure = DataDirLock::Failure::None;
    EXPECT_EQ(DataDirLock::acquire(dir.path, why, failure), nullptr);
    EXPECT_NE(failure, DataDirLock::Failure::None);
    EXPECT_EQ(DataDirLock::mayRunWithout(failure), c.mayRun);
    EXPECT_THAT(why.message(), ::testing::HasSubstr(c.says));
    fs::permissions(dir.path, fs::perms::owner_all);
  }
}

// A lock file that an earlier run left in a folder that has since become read-only still locks it.
TEST(DataDirLock, AnOldLockFileInAReadOnlyFolderStillLocks) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder all the same";
  TempFolder dir;
  Status why = Status::success();
  DataDirLock::Failure failure = DataDirLock::Failure::None;
  ASSERT_NE(DataDirLock::acquire(dir.path, why, failure), nullptr);
  fs::permissions(dir.path, fs::perms::owner_read | fs::perms::owner_exec);
  auto first = DataDirLock::acquire(dir.path, why, failure);
  EXPECT_NE(first, nullptr) << why.message();
  EXPECT_EQ(DataDirLock::acquire(dir.path, why, failure), nullptr);
  EXPECT_EQ(failure, DataDirLock::Failure::HeldElsewhere);
  fs::permissions(dir.path, fs::perms::owner_all);
}

}  // namespace
}  // namespace rt::test
