// A bounded store of rasterised pictures, least recently used first out. Keys name the picture,
// the scale it was drawn at and the colour transform baked into it, or its coverage mask (what
// touches read). Single-threaded.
// It does not decide what to rasterise; ArtImage does.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>

#include "runtime/display/Geometry.h"

namespace rt {

class RasterCache {
 public:
  struct Key {
    const void* owner = nullptr;
    double scale = 1;
    ColorTransform color;
    bool coverage = false;  // an 8-bit alpha mask instead of a raster to draw
    bool operator==(const Key&) const = default;
  };

  explicit RasterCache(size_t limitBytes) : limit_(limitBytes) {}
  ~RasterCache();
  RasterCache(const RasterCache&) = delete;
  RasterCache& operator=(const RasterCache&) = delete;

  // A new reference to the cached surface (the caller destroys it), or null.
  cairo_surface_t* find(const Key& key);
  // Keeps its own reference; may evict older entries (never the one just stored).
  void store(const Key& key, cairo_surface_t* surface);
  void dropOwner(const void* owner);

  size_t bytes() const { return bytes_; }
  size_t limit() const { return limit_; }
  void setLimit(size_t limitBytes);
  size_t entries() const { return lru_.size(); }
  // Rasters made so far (counted by the makers).
  uint64_t made() const { return made_; }
  void countMade() { ++made_; }

 private:
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    Key key;
    cairo_surface_t* surface;
    size_t bytes;
  };
  void evictTo(size_t limit, const Entry* keep);
  void erase(std::list<Entry>::iterator it);

  size_t limit_;
  size_t bytes_ = 0;
  uint64_t made_ = 0;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace rt
