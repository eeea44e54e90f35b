/*
 * Ends a tick: with drawing on, repaints the stage's changes into a frame created on first use;
 * the clock advances either way.
 */
#include "runtime/headless/HeadlessBackend.h"

#include "runtime/system/Runtime.h"

namespace rt {

void HeadlessBackend::tickDone(Runtime& runtime) {
  if (drawFrames_) {
    Stage& stage = runtime.stage();
    if (!renderer_) {
      renderer_ = std::make_unique<Renderer>();
      frame_ = Framebuffer(stage.stageWidth(), stage.stageHeight());
    }
    renderer_->renderChanges(stage, frame_, Matrix{}, drawn_);
  }
  clock_.advanceMs(kFrameMs);
}

}  // namespace rt
