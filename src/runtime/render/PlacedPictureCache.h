// Pictures drawn turned or scaled off their raster, resampled once into device pixels where they
// stand, so that every later frame copies whole pixels. A region repaint then gives exactly the
// pixels of a whole one without redrawing the whole picture: Cairo resamples a picture through a
// matrix it splits around the middle of the area drawn, so sampling it under two different clips
// can differ in the last bit. Keyed by the source raster (a reference is kept, so its address is
// not reused while the entry lives), the filter and the exact device matrix, and cut to the
// framebuffer. Bounded by bytes and entries, least recently used out. Only render/ includes this.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <list>

namespace rt {

class PlacedPictureCache {
 public:
  static constexpr size_t kMaxEntries = 24;

  struct Placed {
    cairo_surface_t* surface = nullptr;  // borrowed; valid until the next lookup
    int x = 0, y = 0;                    // device position of its top-left pixel
  };

  explicit PlacedPictureCache(size_t limitBytes) : limit_(limitBytes) {}
  ~PlacedPictureCache();
  PlacedPictureCache(const PlacedPictureCache&) = delete;
  PlacedPictureCache& operator=(const PlacedPictureCache&) = delete;

  // `source` drawn through `device` (raster pixels to device pixels) with `filter`, inside the
  // device box 0,0 .. width,height. A null surface when nothing of it falls inside.
  Placed get(cairo_surface_t* source, const cairo_matrix_t& device, cairo_filter_t filter, int width, int height);

  size_t bytes() const { return bytes_; }
  size_t limit() const { return limit_; }
  void setLimit(size_t limitBytes);
  size_t entries() const { return lru_.size(); }
  void clear();

 private:
  struct Entry {
    cairo_surface_t* source;
    cairo_matrix_t device;
    cairo_filter_t filter;
    int width, height;
    Placed placed;
    size_t bytes;
  };
  void evict();

  size_t limit_;
  size_t bytes_ = 0;
  std::list<Entry> lru_;    // most recent first
  std::list<Entry> spare_;  // nodes of evicted entries, their surfaces released
};

}  // namespace rt
