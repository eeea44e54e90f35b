// An invisible filled rectangle that becomes another object's hit area, so that the object takes
// touches anywhere inside it, transparent parts included (scroll views use it for drag starts).
// The caller owns it; while started it sits among the user's children without being owned there.
#pragma once

#include "runtime/display/Sprite.h"

namespace qm {

class DummySprite : public rt::Sprite {
 public:
  void _start(rt::Sprite& user, double positionX = -100, double positionY = -100, double _width = 840,
              double _height = 1160, size_t layerIndex = 0);
  void _remove();
  std::string describe() const override { return "DummySprite"; }
};

}  // namespace qm
