// Helpers for renderer tests: reading channels of premultiplied pixels and finding drawn ink.
#pragma once

#include <cstdint>
#include <ostream>

#include "runtime/display/Geometry.h"
#include "runtime/render/Framebuffer.h"

namespace rt::test {

struct Px {
  int a, r, g, b;
  bool operator==(const Px&) const = default;
};
inline Px px(uint32_t v) { return {int(v >> 24), int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }
inline Px at(const Framebuffer& fb, int x, int y) { return px(fb.pixel(x, y)); }
inline std::ostream& operator<<(std::ostream& o, const Px& p) {
  return o << "argb(" << p.a << "," << p.r << "," << p.g << "," << p.b << ")";
}

// Box of the pixels that differ from `background` inside `area` (empty when there are none).
inline Rect inkBox(const Framebuffer& fb, uint32_t background, Rect area) {
  int l = fb.width(), t = fb.height(), r = -1, b = -1;
  for (int y = int(area.top()); y < int(area.bottom()); ++y)
    for (int x = int(area.left()); x < int(area.right()); ++x)
      if (fb.pixel(x, y) != background && x >= 0 && y >= 0 && x < fb.width() && y < fb.height()) {
        l = std::min(l, x), t = std::min(t, y), r = std::max(r, x), b = std::max(b, y);
      }
  if (r < 0) return {};
  return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}
inline Rect whole(const Framebuffer& fb) { return {0, 0, double(fb.width()), double(fb.height())}; }

}  // namespace rt::test
