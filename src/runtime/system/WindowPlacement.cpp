#include "runtime/system/WindowPlacement.h"

#include <algorithm>

namespace rt {

namespace {
long long overlap(const ScreenRect& a, const ScreenRect& b) {
  long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}
}  // namespace

WindowPlacement WindowPlacement::clamped(const WindowPlacement& saved, const std::vector<ScreenRect>& displays,
                                         int minWidth, int minHeight) {
  WindowPlacement out = saved;
  if (displays.empty()) return out;  // nothing to measure against: as saved
  ScreenRect f = saved.frame;
  f.width = std::max(f.width, minWidth);
  f.height = std::max(f.height, minHeight);
  const ScreenRect* home = nullptr;
  long long best = 0;
  for (const ScreenRect& d : displays)
    if (long long o = overlap(f, d); o > best) {
      best = o;
      home = &d;
    }
  const bool lost = home == nullptr;  // off every screen, or on a monitor that is gone
  if (lost) home = &displays.front();
  const ScreenRect& d = *home;
  // Larger than the screen: smaller in both directions alike, so the window keeps its shape.
  double scale = std::min({1.0, double(d.width) / f.width, double(d.height) / f.height});
  if (scale < 1) {
    f.width = std::max(minWidth, int(f.width * scale));
    f.height = std::max(minHeight, int(f.height * scale));
  }
  if (lost) {
    f.x = d.x + (d.width - f.width) / 2;
    f.y = d.y + (d.height - f.height) / 2;
  }
  // Wholly inside; a window the screen cannot hold at its least size keeps its top left corner in sight.
  f.x = std::max(d.x, std::min(f.x, d.x + d.width - f.width));
  f.y = std::max(d.y, std::min(f.y, d.y + d.height - f.height));
  out.frame = f;
  return out;
}

}  // namespace rt
