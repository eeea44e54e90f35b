/*
 * Keeps rasters in a list ordered by last use, with a hash index from key to list node. A hit
 * moves to the front; a miss is drawn by the header's template and passed to insert, which counts
 * its bytes and evicts from the back. The list owns the surfaces, so eviction or the destructor
 * destroys them.
 */
#include "runtime/render/ShapeCache.h"

#include <cstring>
#include <functional>

namespace rt {

namespace {
void mix(size_t& h, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  h ^= std::hash<uint64_t>()(bits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
bool samePrimitive(const GraphicsPrimitive& x, const GraphicsPrimitive& y) {
  return x.kind == y.kind && x.rect == y.rect && x.cornerRadius == y.cornerRadius && x.filled == y.filled &&
         x.fillColor == y.fillColor && x.fillAlpha == y.fillAlpha && x.lineWidth == y.lineWidth &&
         x.lineColor == y.lineColor && x.lineAlpha == y.lineAlpha;
}
}  // namespace

bool ShapeCache::Key::operator==(const Key& o) const {
  if (a != o.a || b != o.b || c != o.c || d != o.d || phaseX != o.phaseX || phaseY != o.phaseY || !(color == o.color) ||
      content.size() != o.content.size())
    return false;
  for (size_t i = 0; i < content.size(); ++i)
    if (!samePrimitive(content[i], o.content[i])) return false;
  return true;
}

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
  // Phases 3 and 5 give 3 * 131 + 5 = 398; pairs within 0 to 15 never collide here.
  size_t h = std::hash<int>()(k.phaseX * 131 + k.phaseY);
  for (double v : {k.a, k.b, k.c, k.d}) mix(h, v);
  for (const GraphicsPrimitive& p : k.content) {
    mix(h, double(int(p.kind)));
    for (double v : {p.rect.x, p.rect.y, p.rect.width, p.rect.height, p.cornerRadius, p.fillAlpha, p.lineWidth,
                     p.lineAlpha, double(p.fillColor), double(p.lineColor), double(p.filled)})
      mix(h, v);
  }
  const ColorTransform& c = k.color;
  for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset, c.greenOffset,
                   c.blueOffset, c.alphaOffset})
    mix(h, v);
  return h;
}

ShapeCache::~ShapeCache() {
  for (Entry& e : lru_) cairo_surface_destroy(e.raster.surface);
}

const ShapeCache::Raster* ShapeCache::find(const Key& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Relinks the node without copying it, so the iterator stored in index_ stays valid.
  lru_.splice(lru_.begin(), lru_, it->second);
  return &it->second->raster;
}

// Expects a key not yet cached, as get ensures by trying find first: a repeat would redirect the
// index and strand the older node in the list.
ShapeCache::Raster ShapeCache::insert(const Key& key, Raster raster) {
  // Stride counts row padding too: a stride of 400 over 50 rows is 20000 bytes.
  size_t bytes =
      size_t(cairo_image_surface_get_stride(raster.surface)) * size_t(cairo_image_surface_get_height(raster.surface));
  lru_.push_front({key, raster, bytes});
  index_[key] = lru_.begin();
  bytes_ += bytes;
  evictTo(limit_);
  return raster;
}

void ShapeCache::setLimit(size_t limitBytes) {
  limit_ = limitBytes;
  evictTo(limit_);
}

void ShapeCache::evictTo(size_t limit) {
  // Never the newest entry: its raster is handed out.
  while (bytes_ > limit && lru_.size() > 1) {
    Entry& last = lru_.back();
    bytes_ -= last.bytes;
    cairo_surface_destroy(last.raster.surface);
    // Must come before pop_back, which frees the key that last refers to.
    index_.erase(last.key);
    lru_.pop_back();
  }
}

}  // namespace rt
