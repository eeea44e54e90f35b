/*
 * Records simple vector shapes as a list of primitives and answers bounds and hit tests from that
 * list. Fill and line calls only set the current style; each draw call copies it into a new
 * primitive through push(), so the style must be set before drawing and later changes leave
 * earlier shapes alone. Adding a shape or clearing the list notifies the owner.
 */
#include "runtime/display/Graphics.h"

#include "runtime/display/DisplayObject.h"

namespace rt {

void Graphics::beginFill(uint32_t color, double alpha) {
  filling_ = true;
  fillColor_ = color;
  fillAlpha_ = alpha;
}

void Graphics::endFill() { filling_ = false; }

void Graphics::lineStyle(double width, uint32_t color, double alpha) {
  lineWidth_ = width;
  lineColor_ = color;
  lineAlpha_ = alpha;
}

void Graphics::push(GraphicsPrimitive::Kind kind, Rect r, double radius) {
  GraphicsPrimitive p;
  p.kind = kind;
  p.rect = r;
  p.cornerRadius = radius;
  p.filled = filling_;
  p.fillColor = fillColor_;
  p.fillAlpha = fillAlpha_;
  p.lineWidth = lineWidth_;
  p.lineColor = lineColor_;
  p.lineAlpha = lineAlpha_;
  prims_.push_back(p);
  owner_.noteChanged();
}

void Graphics::drawRect(double x, double y, double w, double h) {
  push(GraphicsPrimitive::Kind::Rect, {x, y, w, h}, 0);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
  push(GraphicsPrimitive::Kind::RoundRect, {x, y, w, h}, radius);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  push(GraphicsPrimitive::Kind::Ellipse, {x, y, w, h}, 0);
}

void Graphics::clear() {
  prims_.clear();
  // Filling and stroking are switched off too, so a style must be set again before new shapes
  // show.
  filling_ = false;
  lineWidth_ = 0;
  owner_.noteChanged();
}

Rect Graphics::bounds() const {
  Rect r;
  for (const auto& p : prims_) {
    Rect b = p.rect;
    if (p.lineWidth > 0) {
      // The stroke is centred on the edge, half of it outside: a 10 by 10 rectangle with a line of
      // 2 covers 12 by 12 from (-1, -1).
      double h = p.lineWidth / 2;
      b = {b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
    }
    r = r.united(b);
  }
  return r;
}

static bool insideRoundRect(const Rect& r, double radius, Point p) {
  if (!r.contains(p)) return false;
  // The radius is capped at half the shorter side: 8 on a 20 by 10 rectangle becomes 5.
  double rad = std::min({radius, r.width / 2, r.height / 2});
  if (rad <= 0) return true;
  // Finds the nearest point of the rectangle inset by rad; the distance to it can exceed rad only
  // in the corners.
  double cx = std::clamp(p.x, r.left() + rad, r.right() - rad);
  double cy = std::clamp(p.y, r.top() + rad, r.bottom() - rad);
  double dx = p.x - cx, dy = p.y - cy;
  return dx * dx + dy * dy <= rad * rad;
}

static bool insideEllipse(const Rect& r, Point p) {
  // Also keeps the radii below from being zero divisors.
  if (r.isEmpty()) return false;
  double rx = r.width / 2, ry = r.height / 2;
  double dx = (p.x - (r.x + rx)) / rx, dy = (p.y - (r.y + ry)) / ry;
  return dx * dx + dy * dy <= 1.0;
}

static bool insidePrimitive(const GraphicsPrimitive& g, const Rect& r, Point p) {
  switch (g.kind) {
    case GraphicsPrimitive::Kind::Rect: return r.contains(p);
    case GraphicsPrimitive::Kind::RoundRect: return insideRoundRect(r, g.cornerRadius, p);
    case GraphicsPrimitive::Kind::Ellipse: return insideEllipse(r, p);
  }
  return false;
}

bool Graphics::hitTest(Point local) const {
  for (const auto& g : prims_) {
    // fillAlpha is not consulted, so a fully transparent fill still takes hits.
    if (g.filled && insidePrimitive(g, g.rect, local)) return true;
    if (g.lineWidth > 0) {
      double h = g.lineWidth / 2;
      Rect outer{g.rect.x - h, g.rect.y - h, g.rect.width + 2 * h, g.rect.height + 2 * h};
      // When the line is thicker than the shape, inner has a negative size and contains nothing,
      // so all of outer counts as stroke.
      Rect inner{g.rect.x + h, g.rect.y + h, g.rect.width - 2 * h, g.rect.height - 2 * h};
      if (insidePrimitive(g, outer, local) && !insidePrimitive(g, inner, local)) return true;
    }
  }
  return false;
}

}  // namespace rt
