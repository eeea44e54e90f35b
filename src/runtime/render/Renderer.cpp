#include "runtime/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/ArtImage.h"
#include "runtime/render/PangoTextLayout.h"
#include "runtime/render/PlacedPictureCache.h"
#include "runtime/render/ShapeCache.h"
#include "runtime/render/SurfaceImage.h"

namespace rt {

namespace {

// Antialiased edges, bilinear filtering and pictures snapped to whole pixels reach a little past
// an object's exact bounds; a changed region is widened by this many pixels on every side.
constexpr int kDamagePad = 2;
// More regions than this are merged pairwise (each clipped pass walks the tree once).
constexpr size_t kMaxRegions = 8;

PixelRect pixelsAround(const Rect& r, int pad) {
  if (r.isEmpty()) return {};
  int l = int(std::floor(r.left())) - pad, t = int(std::floor(r.top())) - pad;
  int rr = int(std::ceil(r.right())) + pad, b = int(std::ceil(r.bottom())) + pad;
  return {l, t, rr - l, b - t};
}

cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

struct Rgba {
  double r, g, b, a;
};

// rgb 0xRRGGBB with opacity alpha (0..1) through a colour transform, as 0..1 values.
Rgba colorThrough(uint32_t rgb, double alpha, const ColorTransform& c) {
  auto ch = [](double v, double m, double o) { return std::clamp(v * m + o, 0.0, 255.0) / 255.0; };
  return {ch((rgb >> 16) & 255, c.redMultiplier, c.redOffset), ch((rgb >> 8) & 255, c.greenMultiplier, c.greenOffset),
          ch(rgb & 255, c.blueMultiplier, c.blueOffset),
          ch(std::clamp(alpha, 0.0, 1.0) * 255, c.alphaMultiplier, c.alphaOffset)};
}

void setSource(cairo_t* cr, uint32_t rgb, double alpha, const ColorTransform& ct, double opacity) {
  Rgba c = colorThrough(rgb, alpha, ct);
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * opacity);
}

void addPrimitivePath(cairo_t* cr, const GraphicsPrimitive& p, const Rect& r) {
  switch (p.kind) {
    case GraphicsPrimitive::Kind::Rect: cairo_rectangle(cr, r.x, r.y, r.width, r.height); break;
    case GraphicsPrimitive::Kind::RoundRect: {
      double rad = std::min({p.cornerRadius, r.width / 2, r.height / 2});
      if (rad <= 0) {
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        break;
      }
      double l = r.x, t = r.y, rr = r.right(), b = r.bottom();
      cairo_new_sub_path(cr);
      cairo_arc(cr, rr - rad, t + rad, rad, -M_PI / 2, 0);
      cairo_arc(cr, rr - rad, b - rad, rad, 0, M_PI / 2);
      cairo_arc(cr, l + rad, b - rad, rad, M_PI / 2, M_PI);
      cairo_arc(cr, l + rad, t + rad, rad, M_PI, 3 * M_PI / 2);
      cairo_close_path(cr);
      break;
    }
    case GraphicsPrimitive::Kind::Ellipse: {
      if (r.width <= 0 || r.height <= 0) break;
      cairo_matrix_t saved;
      cairo_get_matrix(cr, &saved);
      cairo_translate(cr, r.x + r.width / 2, r.y + r.height / 2);
      cairo_scale(cr, r.width / 2, r.height / 2);
      cairo_new_sub_path(cr);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_close_path(cr);
      cairo_set_matrix(cr, &saved);
      break;
    }
  }
}

// Number of separate paints an object makes, counted up to 2 (enough to know if parts overlap).
// A drawing counts once: drawGraphics fades its fills and outlines together.
int paints(const DisplayObject& o, int limit = 2) {
  if (auto* s = dynamic_cast<const Shape*>(&o)) return s->graphics().empty() ? 0 : 1;
  if (auto* sp = dynamic_cast<const Sprite*>(&o)) {
    int n = sp->graphics().empty() ? 0 : 1;
    for (const DisplayObject* c : sp->children()) {
      if (n >= limit) break;
      if (!c->visible() || c->isMask() || c->alpha() <= 0) continue;
      n += paints(*c, limit - n);
    }
    return n;
  }
  if (auto* p = dynamic_cast<const Picture*>(&o)) return p->image() ? 1 : 0;
  if (auto* t = dynamic_cast<const TextField*>(&o)) return t->text().empty() ? 0 : 1;
  return 0;
}

// Curves and outlines are slow to fill; such drawings are drawn once into a cached raster.
bool worthCaching(const Graphics& g) {
  for (const GraphicsPrimitive& p : g.primitives())
    if (p.kind != GraphicsPrimitive::Kind::Rect || p.lineWidth > 0) return true;
  return false;
}

int graphicsPaints(const Graphics& g) {
  int n = 0;
  for (const GraphicsPrimitive& p : g.primitives()) n += (p.filled ? 1 : 0) + (p.lineWidth > 0 ? 1 : 0);
  return n;
}

void drawGraphicsDirect(cairo_t* cr, const Graphics& g, const ColorTransform& ct, double opacity) {
  for (const GraphicsPrimitive& p : g.primitives()) {
    addPrimitivePath(cr, p, p.rect);
    if (p.filled) {
      setSource(cr, p.fillColor, p.fillAlpha, ct, opacity);
      cairo_fill_preserve(cr);
    }
    if (p.lineWidth > 0) {
      setSource(cr, p.lineColor, p.lineAlpha, ct, opacity);
      cairo_set_line_width(cr, p.lineWidth);
      cairo_stroke_preserve(cr);
    }
    cairo_new_path(cr);
  }
}

Rect localBounds(const DisplayObject& o, const Matrix& m) {
  Rect r = m.applyToRect(o.contentBounds());
  if (auto* s = dynamic_cast<const Sprite*>(&o))
    for (const DisplayObject* c : s->children()) {
      if (!c->visible() || c->isMask()) continue;
      r = r.united(localBounds(*c, m * c->transform()));
    }
  return r;
}

// Vector masks clip with a path; anything with pictures or text masks through its pixels.
bool isVector(const DisplayObject& o) {
  if (dynamic_cast<const Shape*>(&o)) return true;
  if (auto* s = dynamic_cast<const Sprite*>(&o)) {
    for (const DisplayObject* c : s->children())
      if (c->visible() && !isVector(*c)) return false;
    return true;
  }
  return false;
}

// A picture drawn at its raster's own scale, upright, is a straight copy of whole pixels; any
// other is sampled through a filter.
bool copiesWholePixels(const Matrix& device, double rasterScale) {
  double a = device.a / rasterScale, b = device.b / rasterScale, c = device.c / rasterScale, d = device.d / rasterScale;
  return std::abs(a - 1) < 1e-6 && std::abs(d - 1) < 1e-6 && std::abs(c) < 1e-9 && std::abs(b) < 1e-9;
}

double deviceScaleOf(const Matrix& m) { return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

class Painter {
 public:
  // With `cull`, objects whose last drawn area (kept by the stage's damage tracker) meets none
  // of those pixel rectangles are skipped.
  Painter(cairo_t* cr, const Matrix& toPixels, int width, int height, ShapeCache& shapes, PlacedPictureCache& placed,
          const std::vector<PixelRect>* cull)
      : cr_(cr), toPixels_(toPixels), width_(width), height_(height), shapes_(shapes), placed_(placed), cull_(cull) {}

  void draw(const DisplayObject& o, const ColorTransform& ct, double opacity) { drawObject(o, ct, opacity, false); }

 private:
  Matrix current() const {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0};
  }

  // Clips to the device-pixel box around rect (local coordinates); false when that is empty.
  bool clipToDeviceBox(const Rect& local) {
    Rect d = current().applyToRect(local);
    double l = std::max(0.0, std::floor(d.left())), t = std::max(0.0, std::floor(d.top()));
    double r = std::min(double(width_), std::ceil(d.right())), b = std::min(double(height_), std::ceil(d.bottom()));
    if (r <= l || b <= t) return false;
    cairo_matrix_t saved;
    cairo_get_matrix(cr_, &saved);
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, l, t, r - l, b - t);
    cairo_clip(cr_);
    cairo_set_matrix(cr_, &saved);
    return true;
  }

  bool outsideCull(const DisplayObject& o) const {
    PixelRect area = pixelsAround(toPixels_.applyToRect(o.drawnBounds()), kDamagePad);
    for (const PixelRect& r : *cull_)
      if (r.intersects(area)) return false;
    return true;
  }

  void drawObject(const DisplayObject& o, const ColorTransform& parentCt, double parentOpacity, bool maskRoot) {
    if (!maskRoot && (!o.visible() || (o.isMask() && !inMask_))) return;
    if (cull_ && !inMask_ && outsideCull(o)) return;
    Matrix t = o.transform();
    if (!t.invertible()) return;
    double opacity = inMask_ ? 1 : parentOpacity * std::clamp(o.alpha(), 0.0, 1.0);
    if (opacity <= 0) return;
    ColorTransform ct = inMask_ ? ColorTransform{} : parentCt * o.colorTransform();

    cairo_save(cr_);
    cairo_matrix_t cm = toCairo(t);
    cairo_transform(cr_, &cm);

    DisplayObject* mask = inMask_ ? nullptr : o.mask();
    bool rasterMask = false;
    if (mask) {
      if (isVector(*mask)) {
        clipToMaskPath(*mask);
      } else {
        rasterMask = true;
        if (!clipToDeviceBox(localBounds(o, {}))) {
          cairo_restore(cr_);
          return;
        }
        cairo_push_group(cr_);
      }
    }

    bool group = !inMask_ && opacity < 1 && paints(o) > 1;
    if (group) {
      if (clipToDeviceBox(localBounds(o, {}))) {
        cairo_push_group(cr_);
        drawContent(o, ct, 1);
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, opacity);
      }
    } else {
      drawContent(o, ct, opacity);
    }

    if (rasterMask) {
      cairo_pattern_t* content = cairo_pop_group(cr_);
      cairo_push_group(cr_);
      drawMaskPixels(*mask);
      cairo_pattern_t* coverage = cairo_pop_group(cr_);
      cairo_set_source(cr_, content);
      cairo_mask(cr_, coverage);
      cairo_pattern_destroy(coverage);
      cairo_pattern_destroy(content);
    }
    cairo_restore(cr_);
  }

  // The mask's own place in the tree decides where it clips.
  Matrix maskMatrix(const DisplayObject& mask) const { return toPixels_ * mask.concatenatedMatrix(); }

  void clipToMaskPath(const DisplayObject& mask) {
    cairo_matrix_t saved;
    cairo_get_matrix(cr_, &saved);
    cairo_new_path(cr_);
    Matrix m = maskMatrix(mask);
    if (m.invertible()) addMaskPaths(mask, m);
    cairo_set_matrix(cr_, &saved);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
  }

  void addMaskPaths(const DisplayObject& o, const Matrix& m) {
    const Graphics* g = nullptr;
    if (auto* s = dynamic_cast<const Shape*>(&o)) g = &s->graphics();
    if (auto* sp = dynamic_cast<const Sprite*>(&o)) g = &sp->graphics();
    if (g) {
      cairo_matrix_t cm = toCairo(m);
      cairo_set_matrix(cr_, &cm);
      for (const GraphicsPrimitive& p : g->primitives())
        if (p.filled) addPrimitivePath(cr_, p, p.rect);
    }
    if (auto* sp = dynamic_cast<const Sprite*>(&o))
      for (const DisplayObject* c : sp->children()) {
        Matrix cmx = m * c->transform();
        if (c->visible() && cmx.invertible()) addMaskPaths(*c, cmx);
      }
  }

  void drawMaskPixels(const DisplayObject& mask) {
    Matrix m = maskMatrix(mask);
    if (!m.invertible()) return;
    cairo_save(cr_);
    // drawObject applies the mask's own transform again; start from its parent's space.
    cairo_matrix_t cm = toCairo(m * mask.transform().inverted());
    cairo_set_matrix(cr_, &cm);
    bool was = inMask_;
    inMask_ = true;
    drawObject(mask, {}, 1, true);
    inMask_ = was;
    cairo_restore(cr_);
  }

  void drawContent(const DisplayObject& o, const ColorTransform& ct, double opacity) {
    if (auto* s = dynamic_cast<const Shape*>(&o)) {
      drawGraphics(s->graphics(), ct, opacity);
    } else if (auto* sp = dynamic_cast<const Sprite*>(&o)) {
      drawGraphics(sp->graphics(), ct, opacity);
      for (const DisplayObject* c : sp->children()) drawObject(*c, ct, opacity, false);
    } else if (auto* p = dynamic_cast<const Picture*>(&o)) {
      drawPicture(*p, ct, opacity);
    } else if (auto* tf = dynamic_cast<const TextField*>(&o)) {
      drawText(*tf, ct, opacity);
    }
  }

  void drawGraphics(const Graphics& g, const ColorTransform& ct, double opacity) {
    if (g.empty()) return;
    Matrix m = current();
    if (worthCaching(g) && drawCached(g, m, ct, opacity)) return;
    if (opacity < 1 && graphicsPaints(g) > 1) {
      cairo_push_group(cr_);
      drawGraphicsDirect(cr_, g, ct, 1);
      cairo_pop_group_to_source(cr_);
      cairo_paint_with_alpha(cr_, opacity);
      return;
    }
    drawGraphicsDirect(cr_, g, ct, opacity);
  }

  // False when the drawing is too large to keep as a raster.
  bool drawCached(const Graphics& g, const Matrix& m, const ColorTransform& ct, double opacity) {
    constexpr int steps = ShapeCache::kPhaseSteps;
    double baseX = std::floor(m.tx), baseY = std::floor(m.ty);
    int px = int(std::lround((m.tx - baseX) * steps)), py = int(std::lround((m.ty - baseY) * steps));
    if (px == steps) px = 0, baseX += 1;
    if (py == steps) py = 0, baseY += 1;
    Matrix rel{m.a, m.b, m.c, m.d, double(px) / steps, double(py) / steps};
    Rect dev = rel.applyToRect(g.bounds());
    dev = {dev.x - 1, dev.y - 1, dev.width + 2, dev.height + 2};  // antialiased edges
    if (dev.width * dev.height > 1024.0 * 1024.0) return false;
    // Clipped away entirely: nothing to make or draw.
    if (baseX + dev.right() < 0 || baseY + dev.bottom() < 0 || baseX + dev.left() > width_ ||
        baseY + dev.top() > height_)
      return true;
    ShapeCache::Key& key = shapes_.lookupKey();
    key.content.assign(g.primitives().begin(), g.primitives().end());
    key.a = m.a, key.b = m.b, key.c = m.c, key.d = m.d;
    key.phaseX = px, key.phaseY = py;
    key.color = ct;
    ShapeCache::Raster r = shapes_.get(key, dev, [&](cairo_t* cr) { drawGraphicsDirect(cr, g, ct, 1); });
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    double x = baseX + r.originX, y = baseY + r.originY;
    cairo_set_source_surface(cr_, r.surface, x, y);
    cairo_rectangle(cr_, x, y, cairo_image_surface_get_width(r.surface), cairo_image_surface_get_height(r.surface));
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, opacity);
    cairo_restore(cr_);
    return true;
  }

  void drawPicture(const Picture& pic, const ColorTransform& ct, double opacity) {
    if (auto* made = dynamic_cast<const SurfaceImage*>(pic.image())) {
      // Pixels made at run time (a web page) are painted as they are, alpha only.
      double a = std::clamp(ct.alphaMultiplier, 0.0, 1.0) * opacity;
      if (a <= 0) return;
      cairo_save(cr_);
      cairo_set_source_surface(cr_, made->surface(), 0, 0);
      cairo_rectangle(cr_, 0, 0, made->width(), made->height());
      cairo_clip(cr_);
      cairo_paint_with_alpha(cr_, a);
      cairo_restore(cr_);
      return;
    }
    auto* img = dynamic_cast<const ArtImage*>(pic.image());
    if (!img) return;
    // A pure alpha multiplier is applied while painting; everything else is baked into a raster.
    ColorTransform pixelCt = ct;
    double alpha = 1;
    if (ct.alphaOffset == 0) {
      alpha = std::clamp(ct.alphaMultiplier, 0.0, 1.0);
      pixelCt.alphaMultiplier = 1;
    }
    if (alpha * opacity <= 0) return;
    Matrix m = current();
    double deviceScale = deviceScaleOf(m);
    double rasterScale = 1;
    cairo_surface_t* s = img->raster(deviceScale, pixelCt, rasterScale);
    if (!s) return;
    cairo_save(cr_);
    cairo_scale(cr_, 1 / rasterScale, 1 / rasterScale);
    cairo_matrix_t dm;
    cairo_get_matrix(cr_, &dm);
    if (copiesWholePixels(m, rasterScale)) {
      // Snapped to whole pixels: a straight copy, as sharp as the raster.
      dm.xx = dm.yy = 1;
      dm.xy = dm.yx = 0;
      dm.x0 = std::round(dm.x0);
      dm.y0 = std::round(dm.y0);
      cairo_set_matrix(cr_, &dm);
      copyPixels(s, 0, 0, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s), alpha * opacity);
    } else {
      // Resampled once where it stands, then copied like an upright picture.
      cairo_filter_t filter = deviceScale / rasterScale < 0.5 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR;
      PlacedPictureCache::Placed p = placed_.get(s, dm, filter, width_, height_);
      if (p.surface) {
        cairo_identity_matrix(cr_);
        copyPixels(p.surface, p.x, p.y, cairo_image_surface_get_width(p.surface),
                   cairo_image_surface_get_height(p.surface), alpha * opacity);
      }
    }
    cairo_restore(cr_);
    cairo_surface_destroy(s);
  }

  // Paints a surface at a whole-pixel place in the current space, no filter, clipped to itself.
  void copyPixels(cairo_surface_t* s, int x, int y, int w, int h, double alpha) {
    cairo_set_source_surface(cr_, s, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_clip(cr_);
    cairo_paint_with_alpha(cr_, alpha);
  }

  void drawText(const TextField& tf, const ColorTransform& ct, double opacity) {
    if (tf.text().empty()) return;
    auto* layout = dynamic_cast<const PangoTextLayout*>(&tf.layout());
    if (!layout) return;
    Rect box = tf.contentBounds();
    cairo_save(cr_);
    // Clip only when the text can reach past the box; clipping costs a mask per glyph run.
    bool overflow = tf.textWidth() + 2 * TextField::kGutter > box.width + 0.01 ||
                    tf.textHeight() + 2 * TextField::kGutter > box.height + 0.01;
    if (overflow) {
      cairo_rectangle(cr_, box.x, box.y, box.width, box.height);
      cairo_clip(cr_);
    }
    PangoLayout* pl = layout->pangoLayout();
    int n = tf.numLines();
    for (int i = 0; i < n; ++i) {
      TextLineMetrics m = tf.lineMetrics(i);
      if (m.y >= box.bottom() || m.y + m.height <= box.y) continue;
      PangoLayoutLine* line = pango_layout_get_line_readonly(pl, i);
      if (!line) break;
      double x = m.x, baseline = m.y + m.ascent;
      for (GSList* r = line->runs; r; r = r->next) {
        auto* run = static_cast<PangoGlyphItem*>(r->data);
        setSource(cr_, layout->colorAt(static_cast<size_t>(run->item->offset)), 1, ct, opacity);
        cairo_move_to(cr_, x, baseline);
        pango_cairo_show_glyph_string(cr_, run->item->analysis.font, run->glyphs);
        x += double(pango_glyph_string_get_width(run->glyphs)) / PANGO_SCALE;
      }
    }
    cairo_restore(cr_);
  }

  cairo_t* cr_;
  Matrix toPixels_;
  int width_, height_;
  ShapeCache& shapes_;
  PlacedPictureCache& placed_;
  const std::vector<PixelRect>* cull_;
  bool inMask_ = false;
};

bool sameMatrix(const Matrix& x, const Matrix& y) {
  return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

PixelRect clipTo(const PixelRect& r, int width, int height) {
  int l = std::max(0, r.x), t = std::max(0, r.y);
  int rr = std::min(width, r.right()), b = std::min(height, r.bottom());
  if (rr <= l || b <= t) return {};
  return {l, t, rr - l, b - t};
}

// Joins regions that overlap or whose union costs little more than the two apart, then the
// cheapest pairs until at most kMaxRegions are left.
void mergeRegions(std::vector<PixelRect>& rs) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < rs.size() && !merged; ++i)
      for (size_t j = i + 1; j < rs.size(); ++j) {
        PixelRect u = rs[i].united(rs[j]);
        if (rs[i].intersects(rs[j]) || u.area() <= (rs[i].area() + rs[j].area()) * 5 / 4) {
          rs[i] = u;
          rs.erase(rs.begin() + std::ptrdiff_t(j));
          merged = true;
          break;
        }
      }
  }
  while (rs.size() > kMaxRegions) {
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < rs.size(); ++i)
      for (size_t j = i + 1; j < rs.size(); ++j) {
        long long extra = rs[i].united(rs[j]).area() - rs[i].area() - rs[j].area();
        if (best < 0 || extra < best) best = extra, bi = i, bj = j;
      }
    rs[bi] = rs[bi].united(rs[bj]);
    rs.erase(rs.begin() + std::ptrdiff_t(bj));
  }
}

void paintBackground(cairo_t* cr, uint32_t background) {
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, ((background >> 16) & 255) / 255.0, ((background >> 8) & 255) / 255.0,
                        (background & 255) / 255.0, (background >> 24) / 255.0);
  // Premultiplied input: undo it for Cairo's straight colour.
  if (uint32_t a = background >> 24; a > 0 && a < 255) {
    double k = 255.0 / a;
    cairo_set_source_rgba(cr, std::min(1.0, ((background >> 16) & 255) * k / 255.0),
                          std::min(1.0, ((background >> 8) & 255) * k / 255.0),
                          std::min(1.0, (background & 255) * k / 255.0), a / 255.0);
  }
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

bool touchesAny(const PixelRect& area, const std::vector<PixelRect>& regions) {
  for (const PixelRect& r : regions)
    if (r.intersects(area)) return true;
  return false;
}

bool containsRect(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

// Some drawings come out a little differently when a region cuts them: Cairo composes glyphs
// through a mask when they are clipped, and a page of the web view is drawn as it comes. Every
// region that meets one of those grows to hold all of it. (Pictures are copied whole pixel for
// whole pixel, the filtered ones from where PlacedPictureCache resampled them.) True when a region
// grew.
bool growAroundWholeDrawings(const DisplayObject& o, const Matrix& device, const Matrix& toPixels,
                             std::vector<PixelRect>& regions, int width, int height) {
  if (!o.visible() || o.isMask()) return false;
  PixelRect area = clipTo(pixelsAround(toPixels.applyToRect(o.drawnBounds()), kDamagePad), width, height);
  if (!touchesAny(area, regions)) return false;
  Matrix m = device * o.transform();
  bool whole = false, grew = false;
  if (auto* pic = dynamic_cast<const Picture*>(&o)) {
    whole = dynamic_cast<const SurfaceImage*>(pic->image()) != nullptr;
  } else if (auto* text = dynamic_cast<const TextField*>(&o)) {
    whole = !text->text().empty();
    // Only a region that meets the glyphs themselves can tell a clipped run from a whole one: the
    // rest of the field (a typing box, the mark waiting in its corner) is empty.
    if (whole) {
      Rect ink;
      for (int i = 0, n = text->numLines(); i < n; ++i) {
        TextLineMetrics lm = text->lineMetrics(i);
        double pad = 2 + lm.height / 4;  // overhanging glyphs and antialiasing
        ink = ink.united({lm.x - pad, lm.y - pad, lm.width + 2 * pad, lm.height + 2 * pad});
      }
      area = clipTo(pixelsAround(m.applyToRect(ink), kDamagePad), width, height);
      whole = !area.isEmpty();
    }
  } else if (auto* s = dynamic_cast<const Sprite*>(&o)) {
    for (const DisplayObject* c : s->children())
      grew = growAroundWholeDrawings(*c, m, toPixels, regions, width, height) || grew;
  }
  if (whole)
    for (PixelRect& r : regions)
      if (r.intersects(area) && !containsRect(r, area)) {
        r = r.united(area);
        grew = true;
      }
  return grew;
}

}  // namespace

// The Cairo surface and context over the framebuffer last drawn into, kept while it stays.
struct Renderer::Target {
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  const void* data = nullptr;
  int width = 0, height = 0, stride = 0;

  ~Target() { release(); }
  void release() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
    cr = nullptr;
    surface = nullptr;
    data = nullptr;
  }
  cairo_t* over(Framebuffer& fb) {
    if (cr && data == fb.data() && width == fb.width() && height == fb.height() && stride == fb.stride()) {
      // Someone else may have written the pixels since (a window, a test).
      cairo_surface_mark_dirty(surface);
      return cr;
    }
    release();
    surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(fb.data()), CAIRO_FORMAT_ARGB32,
                                                  fb.width(), fb.height(), fb.stride());
    cr = cairo_create(surface);
    data = fb.data();
    width = fb.width();
    height = fb.height();
    stride = fb.stride();
    return cr;
  }
};

Renderer::Renderer()
    : shapes_(std::make_unique<ShapeCache>(kMinCacheBytes)),
      placed_(std::make_unique<PlacedPictureCache>(kMinCacheBytes)),
      target_(std::make_unique<Target>()) {}
Renderer::~Renderer() = default;

void Renderer::setBackground(uint32_t argb) { background_ = argb; }

size_t Renderer::shapeCacheLimit() const { return shapes_->limit(); }
size_t Renderer::placedPictureLimit() const { return placed_->limit(); }

void Renderer::fitCaches(const Framebuffer& fb) {
  size_t frameBytes = size_t(fb.width()) * size_t(fb.height()) * 4;
  if (frameBytes == cachedFrameBytes_) return;
  cachedFrameBytes_ = frameBytes;
  size_t bound = std::max(kMinCacheBytes, kFramesCached * frameBytes);
  shapes_->setLimit(bound);
  placed_->setLimit(bound);
}

void Renderer::remember(const DisplayObject& root, const Framebuffer& fb, const Matrix& toPixels) {
  drawnRevision_ = renderRevision();
  drawnMatrix_ = toPixels;
  drawnPixels_ = fb.data();
  drawnRoot_ = &root;
  drawnWidth_ = fb.width();
  drawnHeight_ = fb.height();
  drawnBackground_ = background_;
}

bool Renderer::sameTarget(const DisplayObject& root, const Framebuffer& fb, const Matrix& toPixels) const {
  return sameMatrix(drawnMatrix_, toPixels) && drawnPixels_ == fb.data() && drawnRoot_ == &root &&
         drawnWidth_ == fb.width() && drawnHeight_ == fb.height() && drawnBackground_ == background_;
}

void Renderer::paint(const DisplayObject& root, Framebuffer& fb, const Matrix& toPixels,
                     const std::vector<PixelRect>* regions) {
  if (fb.empty()) return;
  fitCaches(fb);
  cairo_t* cr = target_->over(fb);
  cairo_save(cr);
  // Regions clip in the framebuffer's own coordinates. Not drawn as shifted surfaces of their
  // own: Cairo splits a filtered picture's matrix around the middle of what it draws.
  if (regions) {
    for (const PixelRect& r : *regions) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_clip(cr);
  }
  paintBackground(cr, background_);
  Matrix base = root.parent() ? toPixels * root.parent()->concatenatedMatrix() : toPixels;
  if (base.invertible()) {
    cairo_matrix_t cm = toCairo(base);
    cairo_set_matrix(cr, &cm);
    Painter(cr, toPixels, fb.width(), fb.height(), *shapes_, *placed_, regions).draw(root, {}, 1);
  }
  cairo_restore(cr);
  cairo_surface_flush(cairo_get_target(cr));
}

void Renderer::render(const DisplayObject& root, Framebuffer& fb, const Matrix& toPixels) {
  remember(root, fb, toPixels);
  paint(root, fb, toPixels, nullptr);
}

bool Renderer::renderIfChanged(const DisplayObject& root, Framebuffer& fb, const Matrix& toPixels) {
  if (drawnRevision_ == renderRevision() && sameTarget(root, fb, toPixels)) return false;
  render(root, fb, toPixels);
  return true;
}

void Renderer::renderChanges(Stage& stage, Framebuffer& fb, const Matrix& toPixels, std::vector<PixelRect>& drawn) {
  drawn.clear();
  bool full = stage.damage().collect(damage_);
  full = full || forceFull_ || fullRepaint_ || !sameTarget(stage, fb, toPixels);
  forceFull_ = false;
  remember(stage, fb, toPixels);
  if (fb.empty()) return;
  if (full) {
    paint(stage, fb, toPixels, nullptr);
    drawn.push_back({0, 0, fb.width(), fb.height()});
    return;
  }
  for (const Rect& r : damage_) {
    PixelRect p = clipTo(pixelsAround(toPixels.applyToRect(r), kDamagePad), fb.width(), fb.height());
    if (!p.isEmpty()) drawn.push_back(p);
  }
  if (drawn.empty()) return;
  mergeRegions(drawn);
  for (int round = 0; growAroundWholeDrawings(stage, toPixels, toPixels, drawn, fb.width(), fb.height()); ++round) {
    mergeRegions(drawn);
    if (round == 3) {  // still growing: nothing is gained over a whole frame
      drawn.assign(1, {0, 0, fb.width(), fb.height()});
      break;
    }
  }
  paint(stage, fb, toPixels, &drawn);
}

Matrix Renderer::fitStage(double stageWidth, double stageHeight, int pixelWidth, int pixelHeight) {
  if (stageWidth <= 0 || stageHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return {};
  double s = std::min(pixelWidth / stageWidth, pixelHeight / stageHeight);
  double tx = std::round((pixelWidth - stageWidth * s) / 2);
  double ty = std::round((pixelHeight - stageHeight * s) / 2);
  return {s, 0, 0, s, tx, ty};
}

}  // namespace rt
