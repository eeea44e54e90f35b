/*
 * Keeps rasters in a list ordered by use, with a hash index from key to list node. Moving a node
 * to the front leaves its iterator valid, so the index needs no update on a hit. bytes_ follows
 * the list through store and erase, and eviction takes nodes from the back.
 */
#include "runtime/render/RasterCache.h"

#include <cstring>
#include <functional>

namespace rt {

namespace {
// Stride times height counts the row padding as well.
size_t surfaceBytes(cairo_surface_t* s) {
  return static_cast<size_t>(cairo_image_surface_get_stride(s)) *
         static_cast<size_t>(cairo_image_surface_get_height(s));
}
void mix(size_t& h, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  h ^= std::hash<uint64_t>()(bits) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
}
}  // namespace

size_t RasterCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.owner);
  mix(h, k.scale);
  const ColorTransform& c = k.color;
  for (double v : {c.redMultiplier, c.greenMultiplier, c.blueMultiplier, c.alphaMultiplier, c.redOffset, c.greenOffset,
                   c.blueOffset, c.alphaOffset})
    mix(h, v);
  // Inverting the hash keeps a mask apart from the raster that shares its other key fields.
  return k.coverage ? ~h : h;
}

RasterCache::~RasterCache() {
  for (Entry& e : lru_) cairo_surface_destroy(e.surface);
}

cairo_surface_t* RasterCache::find(const Key& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  lru_.splice(lru_.begin(), lru_, it->second);
  // The caller's own reference keeps the surface alive if the entry is evicted meanwhile.
  return cairo_surface_reference(it->second->surface);
}

void RasterCache::store(const Key& key, cairo_surface_t* surface) {
  // An entry under the same key goes first, or its bytes would stay counted and its node would
  // lose its index entry.
  if (auto it = index_.find(key); it != index_.end()) erase(it->second);
  lru_.push_front({key, cairo_surface_reference(surface), surfaceBytes(surface)});
  index_[key] = lru_.begin();
  bytes_ += lru_.front().bytes;
  evictTo(limit_, &lru_.front());
}

void RasterCache::dropOwner(const void* owner) {
  for (auto it = lru_.begin(); it != lru_.end();) {
    auto next = std::next(it);
    if (it->key.owner == owner) erase(it);
    it = next;
  }
}

void RasterCache::setLimit(size_t limitBytes) {
  limit_ = limitBytes;
  // With nothing to keep, a limit of 0 empties the cache.
  evictTo(limit_, nullptr);
}

void RasterCache::evictTo(size_t limit, const Entry* keep) {
  while (bytes_ > limit && !lru_.empty()) {
    auto last = std::prev(lru_.end());
    // The kept entry is at the front, so meeting it at the back means it is the only one left.
    if (&*last == keep) break;
    erase(last);
  }
}

void RasterCache::erase(std::list<Entry>::iterator it) {
  bytes_ -= it->bytes;
  cairo_surface_destroy(it->surface);
  // The key lives inside the list node, so the index entry must go before the node does.
  index_.erase(it->key);
  lru_.erase(it);
}

}  // namespace rt
