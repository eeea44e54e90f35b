// The player hears about a save that cannot be made and about a saved game that had to be reset,
// once each, in a notice over the game; a failing save is tried again until it works, and damaged
// files are kept. Played on the real file system, as a player's disk would fail.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "../common/TempStore.h"
#include "app/GameClasses.h"
#include "app/Main.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"
#include "ui/SaveNotice.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct SaveTroubleTest : ::testing::Test {
  test::TempStore store;  // first in, last out: nothing writes there once it goes
  std::string dir = store.path();
  rt::VirtualClock clock{1'800'000'000};  // 2027-01-15 08:00:00 UTC
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  std::vector<std::string> log;
  rt::DebugLog::Sink previous;
  Main* main = nullptr;

  void SetUp() override {
    previous = rt::DebugLog::setSink([this](std::string_view l) { log.emplace_back(l); });
    ASSERT_TRUE(library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library").ok());
    linkGameClasses(library);
  }
  void TearDown() override {
    if (main) runtime.stage().removeChild(main);
    rt::DebugLog::setSink(std::move(previous));
    rt::Platform::current().clearExitRequest();
  }
  void start() { main = runtime.stage().addChild(std::make_unique<Main>()); }
  // The process ends and a new one starts on the same folder.
  void restart() {
    stop();
    start();
  }
  // The process ends: the root goes at once (not at the end of a frame), a suspend's stopped frame rate
  // with it, and every store is forgotten.
  void stop() {
    runtime.stage().takeChild(main).reset();
    main = nullptr;
    runtime.stage().setFrameRate(24);
    rt::Platform::current().clearExitRequest();
    store.reopen();
  }
  void tick(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
  SaveNotice* notice() { return main->saveNotices->shown(); }
  std::string shownHead() { return notice() ? notice()->headText() : std::string(); }
  // Closes the notice with its button, as a player would.
  void dismiss() {
    ASSERT_NE(notice(), nullptr);
    tick(20);  // the opening run
    rt::Point p = notice()->child("panel.okButton").localToGlobal({100, 32});
    runtime.stage().pointerDown(p.x, p.y);
    runtime.stage().pointerUp(p.x, p.y);
    tick(10);
  }
  size_t logged(const std::string& part) const {
    size_t n = 0;
    for (const std::string& l : log) n += l.find(part) != std::string::npos;
    return n;
  }
  std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SaveTroubleTest, AFolderInPlaceOfAMirrorIsToldOnceAndTheSaveIsMadeOnceItIsGone) {
  fs::create_directory(dir + "/rilo_second");
  start();
  tick(2);
  ASSERT_NE(notice(), nullptr) << "the first-run save failed";
  EXPECT_EQ(notice()->headText(), "无法保存进度");
  EXPECT_THAT(notice()->noteText(), HasSubstr("被一个文件夹占用"));
  EXPECT_EQ(logged("progress cannot be saved"), 1u);

  dismiss();
  EXPECT_EQ(notice(), nullptr);
  tick(SaveTroubleNotices::kRetryFrames * 2);
  EXPECT_EQ(notice(), nullptr) << "told once while the trouble lasts, though the game keeps trying";
  EXPECT_EQ(logged("progress cannot be saved"), 1u);
  EXPECT_FALSE(fs::exists(dir + "/rilo_second.tmp"));

  fs::remove(dir + "/rilo_second");
  tick(SaveTroubleNotices::kRetryFrames);
  EXPECT_EQ(main->so->saveTrouble().kind, MyFileObject::SaveTrouble::Kind::None);
  EXPECT_TRUE(fs::is_regular_file(dir + "/rilo_second"));
  EXPECT_EQ(read(dir + "/rilo_second"), read(dir + "/rilo_prim")) << "both files hold the same save again";
  EXPECT_EQ(logged("saving works again"), 1u);
}

TEST_F(SaveTroubleTest, ADamagedSaveIsKeptAsideAndThePlayerToldTheGameStartsOver) {
  const std::string damagedPrim = "\x89QMSAVE\n damaged primary", damagedSecond = "damaged secondary";
  std::ofstream(dir + "/rilo_prim", std::ios::binary) << damagedPrim;
  std::ofstream(dir + "/rilo_second", std::ios::binary) << damagedSecond;
  start();
  tick(2);
  ASSERT_NE(notice(), nullptr);
  EXPECT_EQ(notice()->headText(), "存档已损坏");
  EXPECT_EQ(read(dir + "/rilo_prim.damaged-20270115-080000"), damagedPrim);
  EXPECT_EQ(read(dir + "/rilo_second.damaged-20270115-080000"), damagedSecond);
  EXPECT_EQ(main->so->data.intOf("ini"), 1) << "the first-run state was written after the move";
  EXPECT_EQ(logged("was damaged ("), 2u) << "with the decoder's reason";
  dismiss();
  tick(SaveTroubleNotices::kRetryFrames);
  EXPECT_EQ(notice(), nullptr) << "told once";
}

TEST_F(SaveTroubleTest, TheNoticeStaysAboveScenesAddedLaterAndTakesTheTouches) {
  fs::create_directory(dir + "/rilo_second");
  start();
  tick(2);
  ASSERT_NE(notice(), nullptr);
  tick(60);  // the title scene is built above the root's older children meanwhile
  EXPECT_EQ(main->getChildAt(main->numChildren() - 1), notice());
  rt::DisplayObject* hit = runtime.stage().hitTarget({320, 900});
  EXPECT_TRUE(notice()->contains(hit)) << "a touch outside the card must not reach the game";
}

// A notice due as the game stops, with no frame after it to show it, is told at the next start that
// shows a frame, once; one that a frame did show is not told again.
TEST_F(SaveTroubleTest, ANoticeDueAsTheGameStopsIsToldAtTheNextStartThatShowsAFrame) {
  const std::string second = dir + "/rilo_second";
  auto blockTheMirror = [&] {
    fs::remove(second);
    fs::create_directory(second);
  };
  struct Case {
    const char* what;
    std::function<void()> beforeStart;
    std::function<void()> lastActs;  // of the first run, after its first frames unless said
    bool framesInFirstRun;
    const char* toldInFirstRun;  // head, or null when no notice may show there
    const char* toldAtNextStart;
  };
  auto lifecycle = [&](const char* type) { runtime.stage().dispatchLifecycle(type); };
  const Case cases[] = {
      {"a save failing at suspend, never resumed", nullptr,
       [&] {
         blockTheMirror();
         lifecycle(rt::Event::DEACTIVATE);
       },
       true, nullptr, "上次未能保存进度"},
      {"a save failing at quit", nullptr,
       [&] {
         blockTheMirror();
         lifecycle(rt::Event::EXITING);
       },
       true, nullptr, "上次未能保存进度"},
      {"a save failing at suspend, then resumed", nullptr,
       [&] {
         blockTheMirror();
         lifecycle(rt::Event::DEACTIVATE);
         lifecycle(rt::Event::ACTIVATE);
         tick(2);
       },
       true, "无法保存进度", nullptr},
      {"a reset in a run that drew no frame",
       [&] {
         std::ofstream(dir + "/rilo_prim", std::ios::binary) << "damaged primary";
         std::ofstream(second, std::ios::binary) << "damaged secondary";
       },
       nullptr, false, nullptr, "存档已损坏"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    log.clear();
    if (c.beforeStart) c.beforeStart();
    start();
    if (c.framesInFirstRun) {
      tick(2);
      ASSERT_EQ(notice(), nullptr) << "saving worked so far";
    }
    if (c.lastActs) c.lastActs();
    EXPECT_EQ(shownHead(), c.toldInFirstRun ? c.toldInFirstRun : "");
    if (notice()) dismiss();
    EXPECT_EQ(logged("progress cannot be saved") + logged("has been reset"), 1u) << "logged at once";

    fs::remove_all(second);  // the player makes room for the save meanwhile
    restart();
    tick(2);
    EXPECT_EQ(shownHead(), c.toldAtNextStart ? c.toldAtNextStart : "");
    if (notice()) dismiss();
    restart();
    tick(2);
    EXPECT_EQ(notice(), nullptr) << "told once";
    stop();
  }
}

}  // namespace
}  // namespace qm
