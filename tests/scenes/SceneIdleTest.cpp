// A screen waiting for the player allocates nothing and draws nothing, frame after frame: the title
// after its animation, a line of the opening typed and waiting, the map, the notebook and a room. A
// meeting's question and a line of the ending allocate nothing either, and draw only their animated
// marks: the stopwatch of a timed answer and the waiting mark. Its own test program, since it counts
// every allocation of the process.
#include <gtest/gtest.h>

#include "../common/CountingAllocator.h"
#include "../common/GameWorld.h"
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
#include "scenes/ending/ENDScene.h"
#include "scenes/round/RoundScene.h"
#include "store/MyFileObject.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "story/SpeakFrame.h"
#include "story/TextWrite.h"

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
  // Skipping read lines, by the setting or Ctrl held, waits on a line not read before at no cost.
  g.main->readerSettings->setSkipRead(true);
  g.expectIdle("a new line with skipping on");
  g.runtime.stage().keyDown("Ctrl");
  g.expectIdle("a new line with Ctrl held");
  g.runtime.stage().keyUp("Ctrl");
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

// The fixture story's meeting and ending, drawn region by region at the stage's size.
struct DrawnWorld {
  rt::ArtLibrary art{std::string(QM_SOURCE_ASSETS) + "/art"};
  GameWorld w;
  rt::Framebuffer fb{640, 960};
  rt::Renderer renderer;
  std::vector<rt::PixelRect> drawn;

  struct Waited {
    long allocations = 0;
    int drawnFrames = 0;
    rt::PixelRect box;  // around everything drawn
  };

  DrawnWorld() {
    w.library.setImageProvider(&art);
    w.restart();
    w.runtime.setRenderHook([this] { renderer.renderChanges(w.stage(), fb, {}, drawn); });
    w.untilStarted("TitleScene");
  }
  SceneController& sc() { return *w.main->sceneController; }
  // Frames of waiting after a second of settling.
  Waited wait(int frames) {
    w.tick(24);
    Waited r;
    int left = 640, top = 960, right = 0, bottom = 0;
    long before = g_allocations.load();
    for (int i = 0; i < frames; ++i) {
      w.tick();
      if (drawn.empty()) continue;
      ++r.drawnFrames;
      for (const rt::PixelRect& p : drawn) {
        left = std::min(left, p.x), top = std::min(top, p.y);
        right = std::max(right, p.x + p.width), bottom = std::max(bottom, p.y + p.height);
      }
    }
    r.allocations = g_allocations.load() - before;
    if (right > left) r.box = {left, top, right - left, bottom - top};
    return r;
  }
  // The stage-space box of an object, in whole pixels.
  rt::PixelRect pixelsOf(rt::DisplayObject& o) {
    rt::Rect b = o.getBounds(&w.stage());
    int l = int(std::floor(b.left())), t = int(std::floor(b.top()));
    return {l, t, int(std::ceil(b.right())) - l, int(std::ceil(b.bottom())) - t};
  }
  static bool inside(const rt::PixelRect& inner, const rt::PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
  }
  static rt::PixelRect around(const rt::PixelRect& a, const rt::PixelRect& b, int pad) {
    int l = std::min(a.x, b.x) - pad, t = std::min(a.y, b.y) - pad;
    int r = std::max(a.x + a.width, b.x + b.width) + pad, btm = std::max(a.y + a.height, b.y + b.height) + pad;
    return {l, t, r - l, btm - t};
  }
};

// A night meeting's questions, as they wait for the player: a timed answer with its stopwatch
// running, then an item to present from the grid (no clock). Neither allocates; each draws only the
// stopwatch and the dialogue's waiting mark, never the rest of the stage.
TEST(SceneIdle, AMeetingsQuestionsAllocateNothingAndDrawOnlyTheirMarks) {
  DrawnWorld g;
  SharedObjectManager& so = *g.w.main->soManager;
  for (int n = 1; n <= 10; ++n) so.setItemInItemList(n, true);
  so.setDayCount(1);
  so.setDidStartSpeaks(1, true);
  g.w.main->session.timeOfDay = TimeStatus::NIGHT;
  g.sc().toScene(MeetingRequest{});
  g.w.untilStarted("RoundScene");
  auto& round = *static_cast<RoundScene*>(g.sc().getStartScene());
  SpeakFrame& frame = round.speakFrame();
  auto untilAsked = [&](const char* id) {
    for (int i = 0; i < 80 && frame.textID != id; ++i) {
      g.w.tick(8);
      frame.speakTextWrite->textAllWrite();
      g.w.tapSoon(frame.tapTarget(), 400);
    }
    ASSERT_EQ(frame.textID, id);
  };
  untilAsked("CR");
  g.w.tick(30);  // the answers open
  rt::PixelRect mark = g.pixelsOf(frame.child("kamaboko"));
  rt::PixelRect watch = g.pixelsOf(round.child("choiceView.stopwatchAnime"));
  DrawnWorld::Waited timed = g.wait(48);
  EXPECT_EQ(timed.allocations, 0) << "a timed question: allocations in 48 frames";
  EXPECT_GT(timed.drawnFrames, 0) << "the stopwatch runs";
  EXPECT_TRUE(DrawnWorld::inside(timed.box, DrawnWorld::around(watch, mark, 8)))
      << "a timed question draws " << timed.box.x << "," << timed.box.y << " " << timed.box.width << " x "
      << timed.box.height << ", beyond its stopwatch and waiting mark";

  ASSERT_TRUE(g.w.tapSoon(round.child("choiceView.choice1.choiceImage.cellBack"), 100));
  untilAsked("UI");
  g.w.tick(30);  // the grid opens
  DrawnWorld::Waited item = g.wait(48);
  EXPECT_EQ(item.allocations, 0) << "an item to present: allocations in 48 frames";
  EXPECT_TRUE(item.drawnFrames == 0 || DrawnWorld::inside(item.box, DrawnWorld::around(mark, mark, 8)))
      << "an item to present draws " << item.box.x << "," << item.box.y << " " << item.box.width << " x "
      << item.box.height << ", beyond the waiting mark";
}

// A line of the ending typed and waiting allocates nothing and draws only the waiting mark, which
// fades and bobs while the line waits, as in a meeting.
TEST(SceneIdle, AWaitingLineOfTheEndingAllocatesNothingAndDrawsOnlyItsMark) {
  DrawnWorld g;
  g.sc().toScene(EndingRequest::endingNo(2));
  g.w.untilStarted("ENDScene");
  SpeakFrame& frame = static_cast<ENDScene*>(g.sc().getStartScene())->speakFrame();
  for (int i = 0; i < 300 && !frame.visible(); ++i) g.w.tick();
  ASSERT_TRUE(frame.visible());
  g.w.tick(200);  // its first line typed
  rt::PixelRect mark = g.pixelsOf(frame.child("kamaboko"));
  DrawnWorld::Waited line = g.wait(48);
  EXPECT_EQ(line.allocations, 0) << "a line of the ending: allocations in 48 frames";
  EXPECT_GT(line.drawnFrames, 0) << "the waiting mark moves";
  EXPECT_TRUE(DrawnWorld::inside(line.box, DrawnWorld::around(mark, mark, 8)))
      << "a line of the ending draws " << line.box.x << "," << line.box.y << " " << line.box.width << " x "
      << line.box.height << ", beyond its waiting mark";
}

}  // namespace
}  // namespace qm::test
