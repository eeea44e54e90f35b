/*
 * Resamples a picture through its device matrix into a surface cut to the target, and returns that
 * surface again while source, matrix, filter and target size stay the same. A lookup moves its
 * entry to the front of lru_ or makes one there, then evicts from the back. Entries own a
 * reference to the source and the placed surface, while callers only borrow the latter. Evicted
 * list nodes wait in spare_ for reuse.
 */
#include "runtime/render/PlacedPictureCache.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Exact comparison on purpose: a matrix off by the last bit may sample differently, so it gets its
// own entry.
bool sameMatrix(const cairo_matrix_t& a, const cairo_matrix_t& b) {
  return a.xx == b.xx && a.yx == b.yx && a.xy == b.xy && a.yy == b.yy && a.x0 == b.x0 && a.y0 == b.y0;
}

}  // namespace

PlacedPictureCache::~PlacedPictureCache() { clear(); }

// Also releases the surface handed out last, so a borrowed one must not be used after this.
void PlacedPictureCache::clear() {
  for (Entry& e : lru_) {
    if (e.placed.surface) cairo_surface_destroy(e.placed.surface);
    cairo_surface_destroy(e.source);
  }
  lru_.clear();
  bytes_ = 0;
}

PlacedPictureCache::Placed PlacedPictureCache::get(cairo_surface_t* source, const cairo_matrix_t& device,
                                                   cairo_filter_t filter, int width, int height) {
  for (auto it = lru_.begin(); it != lru_.end(); ++it)
    if (it->source == source && it->filter == filter && it->width == width && it->height == height &&
        sameMatrix(it->device, device)) {
      lru_.splice(lru_.begin(), lru_, it);
      return it->placed;
    }

  // The raster's corners in device pixels, widened to whole pixels and cut to the target.
  double w = cairo_image_surface_get_width(source), h = cairo_image_surface_get_height(source);
  double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
  for (auto [cx, cy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}}) {
    double x = device.xx * cx + device.xy * cy + device.x0, y = device.yx * cx + device.yy * cy + device.y0;
    l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
  }
  // A filter reaches half a source pixel past the edge.
  double reach = std::max(std::hypot(device.xx, device.yx), std::hypot(device.xy, device.yy));
  // With scale 2, x0 5.5 and a source 10 wide, l is 5.5, r is 25.5 and reach is 2, giving left 3
  // and right 28.
  int left = std::max(0, int(std::floor(l - reach))), top = std::max(0, int(std::floor(t - reach)));
  int right = std::min(width, int(std::ceil(r + reach))), bottom = std::min(height, int(std::ceil(b + reach)));

  Placed placed;
  size_t bytes = 0;
  // A picture wholly outside is stored too, with a null surface and 0 bytes, so asking again costs
  // only the lookup.
  if (right > left && bottom > top) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, right - left, bottom - top);
    cairo_t* cr = cairo_create(s);
    cairo_matrix_t m = device;
    // Shifting by whole pixels puts device pixel (left, top) at 0,0 without changing where the
    // samples fall within a pixel.
    m.x0 -= left;
    m.y0 -= top;
    cairo_set_matrix(cr, &m);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    placed = {s, left, top};
    bytes = size_t(cairo_image_surface_get_stride(s)) * size_t(bottom - top);
  }
  Entry made{cairo_surface_reference(source), device, filter, width, height, placed, bytes};
  // Nodes of evicted entries are kept for new ones, so a picture turning every frame (a stopwatch's
  // hand) allocates no node per frame.
  if (spare_.empty()) {
    lru_.push_front(made);
  } else {
    // The node's old pointers were already released by evict(), so they are overwritten and not
    // destroyed again.
    spare_.front() = made;
    lru_.splice(lru_.begin(), spare_, spare_.begin());
  }
  bytes_ += bytes;
  evict();
  return placed;
}

void PlacedPictureCache::setLimit(size_t limitBytes) {
  limit_ = limitBytes;
  evict();
}

// The newest entry stays even when it alone exceeds the limit, so bytes_ can remain above limit_.
void PlacedPictureCache::evict() {
  // Never the entry just made: its surface is handed out.
  while ((bytes_ > limit_ || lru_.size() > kMaxEntries) && lru_.size() > 1) {
    Entry& e = lru_.back();
    bytes_ -= e.bytes;
    if (e.placed.surface) cairo_surface_destroy(e.placed.surface);
    cairo_surface_destroy(e.source);
    spare_.splice(spare_.begin(), lru_, std::prev(lru_.end()));
  }
}

}  // namespace rt
