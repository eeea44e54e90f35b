// An idle frame allocates nothing: a running stage with a playing clip, text and a picture, ticked
// by the runtime and drawn by the damage renderer, makes no heap allocation once nothing changes.
// Its own test program, since it counts every allocation of the process.
#include <gtest/gtest.h>

#include "../common/CountingAllocator.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Renderer.h"
#include "runtime/system/Runtime.h"

namespace rt {
namespace {

using qm::test::g_allocations;

TEST(IdleFrame, AllocatesAndDrawsNothing) {
  VirtualClock clock;
  Runtime runtime(clock);
  ArtLibrary art(QM_RENDER_FIXTURES);
  Stage& stage = runtime.stage();
  auto* backdrop = stage.addChild(std::make_unique<Shape>());
  backdrop->graphics().beginFill(0x202030);
  backdrop->graphics().drawRect(0, 0, 640, 960);
  auto* clip = stage.addChild(std::make_unique<MovieClip>(12));  // plays and wraps, nothing moves
  clip->addChild(std::make_unique<Picture>(art.image("ring.svg")))->setPosition(100, 100);
  TextFieldDef def;
  def.width = 400;
  def.text = "雨下了整整一夜。";
  clip->addChild(std::make_unique<TextField>(def))->setPosition(40, 800);
  int frameEvents = 0;
  stage.addFrameListener([&] { ++frameEvents; });

  Renderer renderer;
  Framebuffer fb(640, 960);
  std::vector<PixelRect> drawn;
  long drawnFrames = 0;
  runtime.setRenderHook([&] {
    renderer.renderChanges(stage, fb, {}, drawn);
    if (!drawn.empty()) ++drawnFrames;
  });
  for (int i = 0; i < 5; ++i) runtime.tick();  // the first frame draws everything
  ASSERT_EQ(drawnFrames, 1);

  long before = g_allocations.load();
  for (int i = 0; i < 48; ++i) {
    runtime.tick();
    clock.advanceMs(1000.0 / 24);
  }
  EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 48 idle frames";
  EXPECT_EQ(drawnFrames, 1) << "idle frames draw nothing";
  EXPECT_EQ(frameEvents, 53) << "the frames did run";
  EXPECT_GT(clip->currentFrame(), 0);

  clip->getChildAt(0)->setX(101);  // and a change is drawn again
  runtime.tick();
  EXPECT_EQ(drawnFrames, 2);
}

}  // namespace
}  // namespace rt
