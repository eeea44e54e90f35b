// What changed on a stage since its last drawn frame, as stage-space rectangles: the old and the
// new bounds of every object that moved, changed its look, alpha, visibility or content, or was
// added or removed. It knows nothing of pixels; the renderer turns the rectangles into clipped
// repaints. Changes to masks (or inside them) are not followed: they ask for a full repaint.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

class DisplayObject;
class Stage;

class DamageTracker {
 public:
  explicit DamageTracker(Stage& stage) : stage_(stage) {}
  ~DamageTracker();
  DamageTracker(const DamageTracker&) = delete;
  DamageTracker& operator=(const DamageTracker&) = delete;

  // The display tree reports here. `o` is on this tracker's stage.
  void changed(DisplayObject& o);
  // `o` is leaving the stage: the area it covered when last drawn must be repainted.
  void removed(const DisplayObject& o);
  // `o` is being destroyed while it waits here.
  void forget(DisplayObject& o);
  // A mask (or a part of one) changed somewhere: every stage repaints whole on its next frame.
  static void maskChanged();

  // The next collect() asks for everything (a new target, a resize, an expose).
  void invalidateAll() { full_ = true; }
  // Hands out what changed since the last call, in stage coordinates, and takes the tree as it
  // stands now as drawn. True when everything must be repainted; then `rects` is left empty.
  // Keeps its buffers: a frame in which nothing changed allocates nothing.
  bool collect(std::vector<Rect>& rects);
  // True when nothing waits to be collected.
  bool idle() const;

 private:
  // Records the stage-space bounds of `o` and its descendants as drawn now; returns those of `o`.
  Rect refresh(DisplayObject& o, const Matrix& toStage, bool shown);

  Stage& stage_;
  std::vector<DisplayObject*> pending_;  // null where an object was destroyed
  std::vector<Rect> removed_;
  bool full_ = true;
  uint64_t seenMaskRevision_ = 0;
};

}  // namespace rt
