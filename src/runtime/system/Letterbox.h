// Fitting the stage into a window: uniform scale, centred, the rest of the window letterboxed.
// The letterbox is not cropped: scenes may draw beyond the stage's edges and that shows there.
#pragma once

#include <algorithm>

#include "runtime/display/Geometry.h"

namespace rt {

struct Letterbox {
  double scale = 1;
  double offsetX = 0;  // window pixels left of the stage
  double offsetY = 0;

  static Letterbox fit(double windowW, double windowH, double stageW, double stageH) {
    Letterbox l;
    if (windowW <= 0 || windowH <= 0) return l;
    l.scale = std::min(windowW / stageW, windowH / stageH);
    l.offsetX = (windowW - stageW * l.scale) / 2;
    l.offsetY = (windowH - stageH * l.scale) / 2;
    return l;
  }
  Point toStage(Point windowPx) const { return {(windowPx.x - offsetX) / scale, (windowPx.y - offsetY) / scale}; }
  Matrix stageToWindow() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
};

}  // namespace rt
