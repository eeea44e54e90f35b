// Plain 2D value types shared by the display tree and the renderer.
// Angles are in degrees, as the layouts are authored; y grows downward.
#pragma once

#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double left() const { return x; }
  double top() const { return y; }
  double right() const { return x + width; }
  double bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // Half-open: {0, 0, 10, 10} holds (0, 0) but not (10, 5), so rectangles that share an edge never
  // both claim a point.
  bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  Rect united(const Rect& o) const {
    // Empty rectangles are ignored whatever their position, so a default Rect can start a running
    // union without pulling it to the origin. {10, 10, 5, 5} with {20, 0, 5, 5} gives {10, 0, 15,
    // 15}.
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
    return {l, t, r - l, b - t};
  }
  bool operator==(const Rect&) const = default;
};

// A rectangle of whole pixels in a framebuffer or window.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  int right() const { return x + width; }
  int bottom() const { return y + height; }
  bool isEmpty() const { return width <= 0 || height <= 0; }
  // 1LL widens the product before multiplying; 65536 by 65536 would overflow an int.
  long long area() const { return isEmpty() ? 0 : 1LL * width * height; }
  PixelRect united(const PixelRect& o) const {
    if (isEmpty()) return o;
    if (o.isEmpty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  // Touching edges do not count: {0, 0, 10, 10} and {10, 0, 5, 5} do not intersect.
  bool intersects(const PixelRect& o) const {
    return !isEmpty() && !o.isEmpty() && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
  }
  bool operator==(const PixelRect&) const = default;
};

// Affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Scales first, then rotates, then moves. With x = 5, y = 0, scaleX = 2 and 90 degrees, the
  // point (1, 0) goes to (2, 0), then (0, 2), then (5, 2). As y grows downward, positive angles
  // turn clockwise.
  static Matrix fromProperties(double x, double y, double scaleX, double scaleY, double rotationDeg) {
    double r = rotationDeg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
  }
  // Applies `inner` first, then this.
  Matrix operator*(const Matrix& inner) const {
    // The order matters: a move by 10 times a scale of 2 takes x = 3 to 16, while the scale times
    // the move takes it to 26.
    return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
            b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  bool invertible() const { return std::abs(a * d - b * c) > 1e-12; }
  Matrix inverted() const {
    double det = a * d - b * c;
    // A flattened transform has no inverse; the zero matrix avoids dividing by almost nothing but
    // sends every point to the origin. Callers that must tell the difference can ask invertible().
    if (std::abs(det) < 1e-12) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The offset is undone in the inverse's own scale: for a scale of 2 and tx = 10 the new tx is
    // -5, so 16 goes back to 3.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  Rect applyToRect(const Rect& r) const {
    if (r.isEmpty()) return {};
    // Under rotation or a negative scale any corner can become the extreme one, so all four are
    // mapped. The result is the upright box around them: a 10 by 10 square turned by 45 degrees
    // gives about 14.14 by 14.14.
    Point p[4] = {apply({r.left(), r.top()}), apply({r.right(), r.top()}), apply({r.left(), r.bottom()}),
                  apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      rr = std::max(rr, q.x);
      bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

// Per-channel multiply and offset (offsets in 0..255 units), as colour transforms are authored.
struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  bool isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
  }
  // Applies `inner` first, then this (how a parent's transform combines with a child's).
  ColorTransform operator*(const ColorTransform& inner) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * inner.redMultiplier;
    r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    // The outer multiplier also scales the inner offset. Outer 0.5 and +10 over inner 1 and +100
    // gives an offset of 60, so 100 becomes 110, as in two separate steps without clamping.
    r.redOffset = redMultiplier * inner.redOffset + redOffset;
    r.greenOffset = greenMultiplier * inner.greenOffset + greenOffset;
    r.blueOffset = blueMultiplier * inner.blueOffset + blueOffset;
    r.alphaOffset = alphaMultiplier * inner.alphaOffset + alphaOffset;
    return r;
  }
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
