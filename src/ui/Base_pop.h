// Base of popup bodies that run their own per-frame work (the conversation log, the story archive):
// start and stop them, and optionally fade a backdrop in step with another clip's progress.
#pragma once

#include "runtime/display/MovieClip.h"

namespace qm {

class Base_pop : public rt::MovieClip {
 public:
  explicit Base_pop(const std::string& symbol);

  void to_start();
  void to_stop();
  // Remembers bgMC's current alpha as its full value; from then on play_loop sets it to
  // full x target's frame / target's frame count.
  void setSynchroBgAlpha(rt::DisplayObject* bgMC, rt::MovieClip* target);
  virtual void play_loop();
  virtual void _remove();

  int startFlg = 0;
  double bgAlpha = 0;
  rt::WeakRef<rt::DisplayObject> bgMC;
  rt::WeakRef<rt::DisplayObject> synchroMC;
};

}  // namespace qm
