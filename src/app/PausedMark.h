// The small "已暂停" mark over the frozen frame while the window has lost its focus (the lifecycle
// has stopped the frames and the sound); it goes when the focus comes back. It takes no touches and
// changes nothing of the game.
#pragma once

#include "runtime/display/Sprite.h"

namespace rt {
class Stage;
}

namespace qm {

class PausedMark : public rt::Sprite {
 public:
  explicit PausedMark(rt::Stage& stage);
  ~PausedMark() override;
  PausedMark(const PausedMark&) = delete;
  PausedMark& operator=(const PausedMark&) = delete;

  bool shown() const { return visible(); }

 private:
  rt::Stage& stage_;
  uint64_t deactivate_ = 0, activate_ = 0;
};

}  // namespace qm
