/*
 * Shows and hides a popup clip and ties a backdrop's alpha to another clip's playhead. Both are
 * held by weak references, and play_loop does nothing unless both are present.
 */
#include "ui/Base_pop.h"

namespace qm {

Base_pop::Base_pop(const std::string& symbol) : MovieClip(symbol) {
  setVisible(false);
  stop();
}

void Base_pop::to_start() {
  startFlg = 1;
  setPosition(0, 0);
  setVisible(true);
  gotoAndPlay(1);
  if (rt::DisplayObject* bg = bgMC.get(); bg && synchroMC) bg->setAlpha(0);
}

void Base_pop::to_stop() {
  startFlg = 0;
  setX(3000);
  setVisible(false);
}

void Base_pop::setSynchroBgAlpha(rt::DisplayObject* bg, rt::MovieClip* target) {
  bgMC = bg ? bg->weak() : rt::WeakRef<rt::DisplayObject>();
  synchroMC = target ? target->weak() : rt::WeakRef<rt::DisplayObject>();
  bgAlpha = bg ? bg->alpha() : 0;
}

void Base_pop::play_loop() {
  rt::DisplayObject* bg = bgMC.get();
  auto* target = static_cast<rt::MovieClip*>(synchroMC.get());
  // With bgAlpha 0.8, frame 5 of 10 gives 0.4.
  if (bg && target) bg->setAlpha(bgAlpha * target->currentFrame() / target->totalFrames());
}

void Base_pop::_remove() {
  bgMC = {};
  synchroMC = {};
}

}  // namespace qm
