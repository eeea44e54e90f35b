// A plain vector drawing; not a touch target by itself (a touch on it goes to its parent).
#pragma once

#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect contentBounds() const override { return graphics_.bounds(); }
  bool hitTestContent(Point local) const override { return graphics_.hitTest(local); }
  std::string describe() const override { return "Shape"; }

 private:
  Graphics graphics_{*this};
};

}  // namespace rt
