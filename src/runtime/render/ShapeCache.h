// Rasters of vector drawings, so curved and outlined shapes (slow to fill with Cairo) cost a copy
// per frame. A raster is keyed by the drawing's content, the linear part of its device transform,
// the sub-pixel phase of its position (in 1/16 pixel) and the colour transform; identical shapes
// share one. Bounded, least recently used out. Only render/ includes this header.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "runtime/display/Geometry.h"
#include "runtime/display/Graphics.h"

namespace rt {

class ShapeCache {
 public:
  static constexpr int kPhaseSteps = 16;

  struct Key {
    std::vector<GraphicsPrimitive> content;
    double a = 1, b = 0, c = 0, d = 1;
    int phaseX = 0, phaseY = 0;  // in 1/kPhaseSteps pixel
    ColorTransform color;
    bool operator==(const Key&) const;
  };
  struct Raster {
    cairo_surface_t* surface = nullptr;  // borrowed; valid until the next lookup
    int originX = 0, originY = 0;        // device offset of its top-left from the whole-pixel position
  };

  explicit ShapeCache(size_t limitBytes) : limit_(limitBytes) {}
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The raster for key, made with `draw` (called with a context whose matrix is the key's
  // transform, phase included, relative to the raster's origin) when missing. `deviceBounds` is
  // the drawing's box in device pixels relative to the whole-pixel position.
  template <class Draw>
  Raster get(const Key& key, const Rect& deviceBounds, Draw&& draw) {
    if (const Raster* r = find(key)) return *r;
    return store(key, deviceBounds, draw);
  }

  // A key to fill for a lookup: its list keeps its capacity, so a lookup that finds its raster
  // allocates nothing.
  Key& lookupKey() { return lookup_; }

  size_t bytes() const { return bytes_; }
  size_t limit() const { return limit_; }
  size_t entries() const { return lru_.size(); }
  // A lower bound drops the least recently used rasters at once.
  void setLimit(size_t limitBytes);

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    Raster raster;
    size_t bytes;
  };
  const Raster* find(const Key& key);
  template <class Draw>
  Raster store(const Key& key, const Rect& deviceBounds, Draw& draw) {
    int ox = int(std::floor(deviceBounds.left())), oy = int(std::floor(deviceBounds.top()));
    int w = std::max(1, int(std::ceil(deviceBounds.right())) - ox);
    int h = std::max(1, int(std::ceil(deviceBounds.bottom())) - oy);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t m;
    cairo_matrix_init(&m, key.a, key.b, key.c, key.d, double(key.phaseX) / kPhaseSteps - ox,
                      double(key.phaseY) / kPhaseSteps - oy);
    cairo_set_matrix(cr, &m);
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return insert(key, {s, ox, oy});
  }
  Raster insert(const Key& key, Raster raster);
  void evictTo(size_t limit);

  size_t limit_;
  size_t bytes_ = 0;
  Key lookup_;
  std::list<Entry> lru_;
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace rt
