// The file of notices still to be told is the game's own, but it lies in the player's folder: whatever
// stands there is read for the names it knows, nothing more, and the file goes once all are told.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "../common/TempDir.h"
#include "app/UntoldNotices.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/PosixFileSystem.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

TEST(UntoldNotices, WhateverStandsInTheFileIsReadForTheNamesItKnows) {
  struct Case {
    const char* what;
    std::string bytes;  // the file's content; "<folder>" for a folder in its place
    std::vector<std::string> names;
  };
  // Only a line that equals a known name counts, so "save-failed " with its trailing space gives
  // nothing. The binary case passes its length of 3, since a string built from the bare literal
  // would end at the leading zero byte.
  const Case cases[] = {
      {"both, in the order they became due", "save-failed\nreset\n", {"save-failed", "reset"}},
      {"no last newline", "reset", {"reset"}},
      {"a name twice, an unknown line, blank lines", "reset\n\nmystery\nreset\n", {"reset"}},
      {"a name with more on its line", "reset please\nsave-failed \n", {}},
      {"binary", std::string("\0\xff\n", 3), {}},
      {"larger than it may be", std::string(UntoldNotices::kMaxBytes + 1, '\n'), {}},
      {"a folder in its place", "<folder>", {}},
  };
  std::vector<std::string> log;
  // The sink writes to a local vector by reference, so the previous one has to be back before this
  // function returns.
  rt::DebugLog::Sink previous = rt::DebugLog::setSink([&](std::string_view l) { log.emplace_back(l); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir("qm_untold_");
    std::string path = (dir / "rilo_untold").string();
    if (c.bytes == "<folder>")
      fs::create_directory(path);
    else
      std::ofstream(path, std::ios::binary) << c.bytes;
    UntoldNotices untold(rt::PosixFileSystem::shared(), path);
    // The match covers order and count, so a repeated name would fail it. A failed EXPECT lets the
    // loop run on to the line that restores the sink.
    EXPECT_THAT(untold.names(), ElementsAreArray(c.names));
  }
  rt::DebugLog::setSink(std::move(previous));
}

TEST(UntoldNotices, KeptUntilToldThenTheFileGoes) {
  test::TempDir dir("qm_untold_");
  std::string path = (dir / "rilo_untold").string();
  {
    UntoldNotices untold(rt::PosixFileSystem::shared(), path);
    EXPECT_TRUE(untold.names().empty());
    EXPECT_FALSE(fs::exists(path)) << "no file while nothing waits";
    untold.add(UntoldNotices::RESET);
    untold.add(UntoldNotices::SAVE_FAILED);
    // Adding a name already waiting neither doubles it nor moves it: the list stays reset,
    // save-failed.
    untold.add(UntoldNotices::RESET);
  }
  UntoldNotices next(rt::PosixFileSystem::shared(), path);
  EXPECT_THAT(next.names(), ElementsAre("reset", "save-failed")) << "a later run reads them back, each once";
  next.remove(UntoldNotices::RESET);
  // A fresh object sees only what is on disk, which shows that remove rewrote the file and not
  // just the list in memory.
  EXPECT_THAT(UntoldNotices(rt::PosixFileSystem::shared(), path).names(), ElementsAre("save-failed"));
  next.remove(UntoldNotices::SAVE_FAILED);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(UntoldNotices, AFileThatCannotBeWrittenIsLoggedAndTheNamesKeptForThisRun) {
  test::TempDir dir("qm_untold_");
  std::string path = (dir / "rilo_untold").string();
  // A folder at the path makes the write fail whatever rights the user running the test has.
  fs::create_directory(path);
  std::vector<std::string> log;
  rt::DebugLog::Sink previous = rt::DebugLog::setSink([&](std::string_view l) { log.emplace_back(l); });
  UntoldNotices untold(rt::PosixFileSystem::shared(), path);
  untold.add(UntoldNotices::SAVE_FAILED);
  // Restored ahead of the checks, because a failed ASSERT returns at once and would leave the sink
  // pointing at a dead vector.
  rt::DebugLog::setSink(std::move(previous));
  EXPECT_TRUE(untold.has(UntoldNotices::SAVE_FAILED));
  // Has to be an ASSERT: back() on an empty vector is undefined.
  ASSERT_FALSE(log.empty());
  EXPECT_THAT(log.back(), HasSubstr(path));
  EXPECT_TRUE(fs::is_directory(path)) << "what stands there is left alone";
}

}  // namespace
}  // namespace qm
