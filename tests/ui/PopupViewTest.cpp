/*
 * Checks a stack of popup views that lie in one scene: pushing a view raises it and the backdrop
 * to the top, and popping takes it off, with or without its closing frames. Animated changes need
 * frames to pass, since the tick advances the clips and play_loop() then acts on where they stand.
 * In the animated test clips frame 14 is open and frame 21 ends the closing run. A fake banner
 * records when the stack stops and starts it. The last test builds a fresh world for each case.
 */
#include <gmock/gmock.h>

#include <functional>

#include "UiWorld.h"
#include "ui/PopupView.h"
#include "ui/PopupViewStatus.h"

namespace qm::test {
namespace {

// Logs the calls in order, so a test can check which came, how often and for which area.
struct FakeBanner : AdBanner {
  std::vector<std::string> calls;
  void _start(rt::DisplayObject* area) override { calls.push_back("start " + area->name()); }
  void _stop() override { calls.push_back("stop"); }
};

struct PopupTest : ::testing::Test {
  UiWorld w;
  rt::MovieClip* scene = nullptr;
  PopupView* stack = nullptr;
  rt::MovieClip *a = nullptr, *b = nullptr, *single = nullptr;
  FakeBanner banner;
  rt::Sprite* area = nullptr;
  void SetUp() override {
    scene = w.stage().addChild(w.library.create<rt::MovieClip>("TestScene"));
    stack = &scene->child<PopupView>("popupView");
    a = &scene->child<rt::MovieClip>("popA");
    b = &scene->child<rt::MovieClip>("popB");
    single = &scene->child<rt::MovieClip>("single");
    area = w.box("adArea", {0, 800, 640, 100});
    stack->_init(scene, w.clicks(), &banner, area);
  }
  // Frames pass with the owning scene calling the stack's per-frame step.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      // The tick comes first, so that play_loop() sees the frame the clips have just reached.
      w.tick();
      stack->play_loop();
    }
  }
  int index(rt::DisplayObject* o) { return scene->getChildIndex(o); }
};

TEST_F(PopupTest, OpenAndCloseRunThroughTheFrameConvention) {
  stack->pushNewView(a);
  EXPECT_EQ(stack->popupViewStatus, PopupViewStatus::START_ANIMATION);
  EXPECT_TRUE(stack->visible());
  EXPECT_EQ(index(a), index(stack) + 1) << "the view sits right above the backdrop";
  EXPECT_EQ(index(a), int(scene->numChildren()) - 1);
  frames(12);
  EXPECT_EQ(a->currentFrame(), 14);
  EXPECT_EQ(stack->popupViewStatus, PopupViewStatus::SHOWING);
  int closed = 0;
  // Set after the opening run, so the one call counted belongs to the closing run.
  stack->finishAnimationFunction = [&] { ++closed; };
  stack->popView();
  EXPECT_EQ(stack->popupViewStatus, PopupViewStatus::CLOSE_ANIMATION);
  frames(8);
  EXPECT_EQ(a->currentFrame(), 21);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(a->visible());
  EXPECT_FALSE(stack->visible());
  EXPECT_EQ(stack->popupViewStatus, PopupViewStatus::NOT_SHOWING);
  // One full opening and closing tells the banner exactly twice: to stop for the view, and to
  // start again in its area.
  EXPECT_THAT(banner.calls, ::testing::ElementsAre("stop", "start adArea"));
}

TEST_F(PopupTest, PopDuringTheOpeningRunEndsAtTheOpenFrameWithoutClosing) {
  stack->pushNewView(a);
  frames(3);
  // This pop comes before the open frame. It starts no closing run, or the clip would end on 21,
  // yet the view still leaves the stack.
  stack->popView();
  frames(20);
  EXPECT_EQ(a->currentFrame(), 14) << "the clip ran on to its open frame and stopped";
  EXPECT_TRUE(stack->viewQueue.empty());
  EXPECT_FALSE(a->visible());
}

TEST_F(PopupTest, PopWithoutAnimationRemovesAtOnceEvenMidRun) {
  stack->pushNewView(a);
  frames(3);
  // With false the clip's position does not matter, so the results are checked with no frame in
  // between.
  stack->popView(false);
  EXPECT_TRUE(stack->viewQueue.empty());
  EXPECT_FALSE(a->visible());
  EXPECT_FALSE(stack->visible());
}

TEST_F(PopupTest, ClosingTheUpperViewRaisesTheLowerOne) {
  stack->pushNewView(a);
  frames(13);
  stack->pushNewView(b);
  frames(13);
  stack->popView();
  frames(8);
  ASSERT_EQ(stack->viewQueue.size(), 1u);
  EXPECT_TRUE(a->visible());
  EXPECT_TRUE(stack->visible());
  EXPECT_EQ(index(a), int(scene->numChildren()) - 1);
  // The backdrop has to slip back to just below the remaining view; left where it was under the
  // upper one, it would cover this one.
  EXPECT_EQ(index(stack), index(a) - 1);
  // To learn whether a view is still open, ask viewQueue and not the status.
  EXPECT_EQ(stack->popupViewStatus, PopupViewStatus::NOT_SHOWING) << "the status says so even with a view left";
}

TEST_F(PopupTest, SingleFrameViewsOpenAndCloseAtOnce) {
  // A one-frame clip has no run to wait for: the push goes straight to SHOWING, and the pop
  // empties the stack without a frame passing.
  stack->pushNewView(single);
  EXPECT_EQ(stack->popupViewStatus, PopupViewStatus::SHOWING);
  stack->popView();
  EXPECT_TRUE(stack->viewQueue.empty());
  EXPECT_FALSE(single->visible());
}

TEST_F(PopupTest, EdgesOfAnEmptyOrForeignStack) {
  // This clip is a child of "inner" and not of the scene, so it cannot be raised beside the
  // backdrop. The refused push must not stop the banner either.
  rt::MovieClip& stray = scene->child<rt::MovieClip>("inner.stray");
  stack->pushNewView(&stray);
  EXPECT_TRUE(stack->viewQueue.empty()) << "not a sibling: nothing happens";
  EXPECT_FALSE(stack->visible());
  EXPECT_TRUE(banner.calls.empty());
  // Popping and clearing an empty stack each start the banner again, so a banner has to accept a
  // start with no stop before it.
  stack->popView();
  stack->removeAllView();
  EXPECT_THAT(banner.calls, ::testing::ElementsAre("start adArea", "start adArea"));
  PopupView bare;
  scene->addChild(&bare);
  bare._init(scene, w.clicks());
  bare.pushNewView(a, false);
  bare.popView();
  bare.removeAllView();
  EXPECT_FALSE(bare.visible()) << "a stack without a banner never touches one";
}

TEST_F(PopupTest, BackdropSwallowsTouches) {
  int below = 0;
  rt::Sprite* button = w.box("under", {0, 0, 640, 960}, scene);
  // At index 0 the button lies below the backdrop. It covers 640 by 960, so the tap at 20, 20
  // would reach it if the backdrop let touches through.
  scene->setChildIndex(button, 0);
  w.clicks().addEventListener(button, [&](rt::PointerEvent&) { ++below; });
  stack->pushNewView(single, false);
  w.stage().pointerDown(20, 20);
  w.stage().pointerUp(20, 20);
  EXPECT_EQ(below, 0);
  stack->_remove();
  EXPECT_FALSE(w.clicks().hitCheck(&stack->child("background")));
}

// The backdrop goes back to its first frame whenever a view is taken off, and only then.
TEST(PopupBackdrop, TakingAViewOffResetsTheBackdropToItsFirstFrame) {
  struct Case {
    const char* what;
    // Gets the stack, the pushed view and a function that runs n frames, for the acts that need
    // time to pass.
    std::function<void(PopupView&, rt::MovieClip&, std::function<void(int)>)> act;
    int backdropFrame;
  };
  const std::vector<Case> cases = {
      {"popView(false)", [](PopupView& s, rt::MovieClip&, auto) { s.popView(false); }, 1},
      {"removeLastView", [](PopupView& s, rt::MovieClip&, auto) { s.removeLastView(); }, 1},
      {"popView on a view at its last frame",
       [](PopupView& s, rt::MovieClip& v, auto) {
         // At frame 21 no closing run is left, so the pop takes the view off at once.
         v.gotoAndStop(21);
         s.popView();
       },
       1},
      {"the end of a closing run",
       [](PopupView& s, rt::MovieClip&, std::function<void(int)> frames) {
         frames(13);
         s.popView();
         // Put back to 3 after the pop, so that a reset seen later must come from the end of the
         // run.
         s.child<rt::MovieClip>("background").gotoAndStop(3);
         frames(8);
       },
       1},
      {"removeAllView leaves it", [](PopupView& s, rt::MovieClip&, auto) { s.removeAllView(); }, 3},
      {"an animated pop only starts the closing run",
       [](PopupView& s, rt::MovieClip&, std::function<void(int)> frames) {
         frames(13);
         s.popView();
       },
       3},
  };
  for (const Case& c : cases) {
    UiWorld w;
    auto* scene = w.stage().addChild(w.library.create<rt::MovieClip>("TestScene"));
    auto& stack = scene->child<PopupView>("popupView");
    auto& view = scene->child<rt::MovieClip>("popA");
    // A backdrop with more than one look, so that going back to the first shows.
    stack.removeChild(&stack.child("background"));
    // The replacement takes the old name and goes in before _init(), so the stack works with it
    // from the start.
    stack.addChild(w.library.instantiate("TestBackdrop"))->setName("background");
    stack._init(scene, w.clicks());
    stack.pushNewView(&view);
    auto& backdrop = stack.child<rt::MovieClip>("background");
    // Frame 3 is the marker: it stays unless the act sends the backdrop back to 1.
    backdrop.gotoAndStop(3);
    c.act(stack, view, [&](int n) {
      for (int i = 0; i < n; ++i) {
        w.tick();
        stack.play_loop();
      }
    });
    EXPECT_EQ(backdrop.currentFrame(), c.backdropFrame) << c.what;
  }
}

}  // namespace
}  // namespace qm::test
