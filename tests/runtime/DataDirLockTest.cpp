// One running copy per data folder: a second hold on the folder is refused while the first lasts,
// and a planted FIFO in the lock's place neither hangs nor is taken for the lock.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
  bool elsewhere = false;
  auto first = DataDirLock::acquire(dir.path, why, elsewhere);
  ASSERT_NE(first, nullptr) << why.message();
  auto second = DataDirLock::acquire(dir.path, why, elsewhere);
  EXPECT_EQ(second, nullptr);
  EXPECT_TRUE(elsewhere);
  EXPECT_THAT(why.message(), ::testing::HasSubstr("the game is already running with the data folder " + dir.path));
  first.reset();
  EXPECT_NE(DataDirLock::acquire(dir.path, why, elsewhere), nullptr) << "released when the holder ends";
}

TEST(DataDirLock, APlantedFifoOrAMissingFolderIsNoLock) {
  TempFolder dir;
  ASSERT_EQ(::mkfifo((dir.path + "/lock").c_str(), 0600), 0);
  Status why = Status::success();
  bool elsewhere = true;
  EXPECT_EQ(DataDirLock::acquire(dir.path, why, elsewhere), nullptr);
  EXPECT_FALSE(elsewhere);
  EXPECT_THAT(why.message(), ::testing::HasSubstr("is not a regular file"));
  EXPECT_EQ(DataDirLock::acquire(dir.path + "/none", why, elsewhere), nullptr);
  EXPECT_FALSE(elsewhere);
}

}  // namespace
}  // namespace rt::test
