// A game that cannot hold its data folder does not start: it says why in one line, and a window run,
// which a player may have started from a desktop launcher with no terminal, shows that line in a
// message box as well. A headless run only prints it.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "../common/TempDir.h"
#include "app/GameApp.h"
#include "runtime/system/DataDirLock.h"
#include "store/MyFileObject.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

TEST(StartRefusal, AFolderThatCannotBeLockedStopsTheGameAndAWindowRunSaysSoInABox) {
  struct Case {
    const char* what;
    bool headless;
    bool heldByAnotherCopy;  // else a folder stands where the lock file goes
    const char* says;
  };
  const Case cases[] = {
      {"a second copy, in a window", false, true, "the game is already running with the data folder"},
      {"a second copy, headless", true, true, "the game is already running with the data folder"},
      {"a folder in the lock's place, in a window", false, false, "is a folder, not the lock file"},
      {"a folder in the lock's place, headless", true, false, "is a folder, not the lock file"},
  };
  // Were a window opened after all, it would need no display.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir("qm_refusal_");
    rt::Status why = rt::Status::success();
    rt::DataDirLock::Failure failure = rt::DataDirLock::Failure::None;
    std::unique_ptr<rt::DataDirLock> other;
    if (c.heldByAnotherCopy) {
      other = rt::DataDirLock::acquire(dir.path(), why, failure);
      ASSERT_NE(other, nullptr) << why.message();
    } else {
      fs::create_directory(dir / "lock");
    }
    Options opt;
    opt.dataDir = dir.path();
    opt.assetsDir = QM_BUILD_ASSETS;
    opt.headless = c.headless;
    opt.mute = true;
    opt.frames = 1;  // a game that starts after all ends at once
    std::vector<std::pair<std::string, std::string>> boxes;
    ::testing::internal::CaptureStderr();
    int status = runGame(opt, "", nullptr,
                         [&](const std::string& title, const std::string& text) { boxes.emplace_back(title, text); });
    std::string err = ::testing::internal::GetCapturedStderr();
    MyFileObject::resetForTests();
    EXPECT_EQ(status, 1);
    EXPECT_THAT(err, HasSubstr(c.says));
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
    EXPECT_FALSE(fs::exists(dir / "rilo_prim")) << "nothing was saved";
    if (c.headless) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].first, "Quillmere");
      EXPECT_THAT(boxes[0].second, HasSubstr(c.says));
    }
  }
}

}  // namespace
}  // namespace qm
