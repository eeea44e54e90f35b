/*
 * Makes the rectangle a child and the hit area of its user; removal undoes both, but clears the
 * hit area only while it is still this sprite.
 */
#include "ui/DummySprite.h"

namespace qm {

void DummySprite::_start(rt::Sprite& user, double positionX, double positionY, double w, double h, size_t layerIndex) {
  user.addChildAt(this, layerIndex);
  graphics().clear();
  graphics().beginFill(0xFFFFFF);
  graphics().drawRect(positionX, positionY, w, h);
  graphics().endFill();
  setVisible(false);
  user.setHitArea(this);
}

void DummySprite::_remove() {
  rt::Sprite* p = parent();
  if (!p) return;
  p->takeChild(this);
  graphics().clear();
  if (p->hitArea() == this) p->setHitArea(nullptr);
}

}  // namespace qm
