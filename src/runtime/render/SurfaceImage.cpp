/*
 * Owns a Cairo image surface and answers alpha lookups straight from its pixels.
 */
#include "runtime/render/SurfaceImage.h"

namespace rt {

SurfaceImage::SurfaceImage(std::string name, cairo_surface_t* surface) : name_(std::move(name)), surface_(surface) {
  cairo_surface_flush(surface_);
}

SurfaceImage::~SurfaceImage() { cairo_surface_destroy(surface_); }

uint8_t SurfaceImage::alphaAt(double x, double y) const {
  // Written as a negated test so that NaN coordinates also return 0.
  if (!(x >= 0 && y >= 0 && x < width() && y < height())) return 0;
  if (cairo_image_surface_get_format(surface_) != CAIRO_FORMAT_ARGB32) return 255;
  const unsigned char* row = cairo_image_surface_get_data(surface_) +
                             static_cast<ptrdiff_t>(int(y)) * cairo_image_surface_get_stride(surface_);
  // ARGB32 pixels are native-endian words with alpha in the top byte.
  return uint8_t(reinterpret_cast<const uint32_t*>(row)[int(x)] >> 24);
}

}  // namespace rt
