// A screen waiting for the player allocates nothing and draws nothing, frame after frame: the title
// after its animation, a line of the opening typed and waiting, the map, the notebook and a room. Its own test program,
// since it counts every allocation of the process.
#include <gtest/gtest.h>

#include "../common/CountingAllocator.h"
#include "../common/TempStore.h"
#include "app/GameClasses.h"
#include "app/Main.h"
#include "rules/Pro.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/library/Library.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Runtime.h"
#include "scenecontrol/SceneController.h"
#include "store/MyFileObject.h"
#include "store/SharedObjectManager.h"

namespace qm::test {
namespace {

struct WaitingGame {
  TempStore store;
  rt::VirtualClock clock;
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  rt::Library library;
  rt::Library::Scope scope{library};
  rt::Runtime runtime{clock};
  Main* main = nullptr;
  rt::Framebuffer fb{640, 960};
  rt::Renderer renderer;
  std::vector<rt::PixelRect> drawn;
  long drawnFrames = 0;

  WaitingGame() {
    library.setImageProvider(&art);
    rt::Status s = library.loadDirectory(std::string(QM_SOURCE_ASSETS) + "/library");
    EXPECT_TRUE(s.ok()) << s.message();
    linkGameClasses(library);
    MainSettings settings;
    main = runtime.stage().addChild(std::make_unique<Main>(settings));
    runtime.setRenderHook([this] {
      renderer.renderChanges(runtime.stage(), fb, {}, drawn);
      if (!drawn.empty()) ++drawnFrames;
    });
  }
  void tick(int n) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
  void untilStarted(const std::string& type) {
    for (int i = 0; i < 300 && main->sceneController->getStartClass() != type; ++i) tick(1);
    ASSERT_EQ(main->sceneController->getStartClass(), type);
  }
  void tapAt(double x, double y) {
    runtime.stage().pointerDown(x, y);
    runtime.stage().pointerUp(x, y);
  }
  bool tapPath(const std::string& path) {
    auto* scene = dynamic_cast<rt::Sprite*>(main->sceneController->targetScene.get());
    rt::DisplayObject* target = scene ? scene->findPath(path) : nullptr;
    rt::Point p;
    std::string why;
    if (!target || !runtime.stage().findTapPoint(*target, p, why)) return false;
    tapAt(p.x, p.y);
    return true;
  }
  // Two seconds of waiting: what they allocate and how many of them draw.
  void expectIdle(const char* what) {
    tick(24);  // whatever was still settling
    long before = g_allocations.load(), drawnBefore = drawnFrames;
    tick(48);
    EXPECT_EQ(g_allocations.load() - before, 0) << what << ": allocations in 48 waiting frames";
    EXPECT_EQ(drawnFrames - drawnBefore, 0) << what << ": frames that drew while waiting";
  }
};

TEST(SceneIdle, TheTitleAndAWaitingLineAllocateAndDrawNothing) {
  WaitingGame g;
  g.untilStarted("TitleScene");
  g.tick(90);  // the title's animation to its end
  g.expectIdle("the title");

  ASSERT_TRUE(g.tapPath("titleMC.startButton"));
  g.untilStarted("OPScene");
  g.tick(300);  // the first line typed
  g.expectIdle("a line of the opening");
}

// The research map, the notebook open over it, and a room with someone in it, on the first day once its
// start talk has been played; offline, so the banners' slots keep failing and retrying every second.
TEST(SceneIdle, TheMapTheNotebookAndARoomAllocateAndDrawNothing) {
  WaitingGame g;
  g.untilStarted("TitleScene");
  SharedObjectManager& so = *g.main->soManager;
  g.main->so->data.set("op", Value(1));
  so.setDayCount(1);
  so.setDidStartSpeaks(1, true);
  g.main->sceneController->toScene("ResearchScene");
  g.untilStarted("ResearchScene");
  g.tick(60);
  g.expectIdle("the map");

  ASSERT_TRUE(g.tapPath("noteButton"));
  g.tick(30);
  g.expectIdle("the notebook over the map");

  g.main->session.floor = 3;
  g.main->session.room = 1;
  g.main->sceneController->toScene(RoomRequest{3, 1});
  g.untilStarted("RoomScene");
  g.tick(60);
  g.expectIdle("a room with a member in it");
}

}  // namespace
}  // namespace qm::test
