// Vector drawing of a Shape or Sprite: filled and stroked rectangles, rounded rectangles and
// ellipses. Enough for hit areas, backdrops and simple layout art; anything richer is a Picture.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/display/Geometry.h"

namespace rt {

struct GraphicsPrimitive {
  enum class Kind { Rect, RoundRect, Ellipse };
  Kind kind = Kind::Rect;
  Rect rect;
  double cornerRadius = 0;
  bool filled = false;
  uint32_t fillColor = 0;  // 0xRRGGBB
  double fillAlpha = 1;
  double lineWidth = 0;  // 0 = no stroke
  uint32_t lineColor = 0;
  double lineAlpha = 1;
};

class DisplayObject;

class Graphics {
 public:
  // The object that draws this; told of every change so its area is repainted.
  explicit Graphics(DisplayObject& owner) : owner_(owner) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  void beginFill(uint32_t color, double alpha = 1);
  void endFill();
  void lineStyle(double width = 0, uint32_t color = 0, double alpha = 1);
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double radius);
  void drawEllipse(double x, double y, double w, double h);
  void drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }
  void clear();

  const std::vector<GraphicsPrimitive>& primitives() const { return prims_; }
  bool empty() const { return prims_.empty(); }
  Rect bounds() const;
  // Shape-accurate: inside a filled area (or on a stroke).
  bool hitTest(Point local) const;

 private:
  void push(GraphicsPrimitive::Kind kind, Rect r, double radius);
  DisplayObject& owner_;
  std::vector<GraphicsPrimitive> prims_;
  bool filling_ = false;
  uint32_t fillColor_ = 0;
  double fillAlpha_ = 1;
  double lineWidth_ = 0;
  uint32_t lineColor_ = 0;
  double lineAlpha_ = 1;
};

}  // namespace rt
