#include "runtime/render/Framebuffer.h"

#include <cairo.h>

#include <algorithm>

namespace rt {

Framebuffer::Framebuffer(int width, int height) { resize(width, height); }

void Framebuffer::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

void Framebuffer::fill(uint32_t argb) { std::fill(pixels_.begin(), pixels_.end(), argb); }

uint32_t Framebuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

Status Framebuffer::writePng(const std::string& path) const {
  if (empty()) return Status::error("cannot write " + path + ": the picture is empty");
  // Cairo only reads the pixels; it needs a non-const pointer for the surface.
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels_.data()));
  cairo_surface_t* s = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width_, height_, stride());
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  if (st != CAIRO_STATUS_SUCCESS) return Status::error("cannot write " + path + ": " + cairo_status_to_string(st));
  return Status::success();
}

}  // namespace rt
