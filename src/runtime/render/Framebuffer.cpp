/*
 * Holds a picture's pixels and encodes them as PNG. Drawing, reading and encoding go through
 * data_, which points into the object's own vector or at borrowed memory, with stride_ giving the
 * distance between rows. Allocation happens in resize(), which the size constructor and copying
 * use; both encoders lay a temporary Cairo surface over the pixels without copying them.
 */
#include "runtime/render/Framebuffer.h"

#include <cairo.h>

#include <algorithm>

namespace rt {

Framebuffer::Framebuffer(int width, int height) { resize(width, height); }

Framebuffer Framebuffer::view(uint32_t* pixels, int width, int height, int stride) {
  // pixels_ stays empty here, so the view's destructor has no borrowed memory to free.
  Framebuffer fb;
  fb.width_ = std::max(0, width);
  fb.height_ = std::max(0, height);
  fb.stride_ = stride;
  fb.data_ = pixels;
  return fb;
}

Framebuffer::Framebuffer(const Framebuffer& o) { *this = o; }

Framebuffer& Framebuffer::operator=(const Framebuffer& o) {
  if (this == &o) return *this;
  resize(o.width_, o.height_);
  // Row by row because the source may have padding: a view 3 wide with a stride of 16 advances 4
  // pixels a row, while the copy packs 3.
  for (int y = 0; y < height_; ++y)
    std::copy_n(o.data_ + static_cast<size_t>(y) * static_cast<size_t>(o.stride_ / 4), width_,
                data_ + static_cast<size_t>(y) * static_cast<size_t>(width_));
  return *this;
}

Framebuffer::Framebuffer(Framebuffer&& o) noexcept { *this = std::move(o); }

Framebuffer& Framebuffer::operator=(Framebuffer&& o) noexcept {
  if (this == &o) return *this;
  // Decided before the vector moves: data_ must follow a moved buffer, while a borrowed pointer is
  // simply carried over.
  bool owned = o.data_ == o.pixels_.data();
  width_ = o.width_;
  height_ = o.height_;
  stride_ = o.stride_;
  pixels_ = std::move(o.pixels_);
  data_ = owned ? pixels_.data() : o.data_;
  o.width_ = o.height_ = o.stride_ = 0;
  o.data_ = nullptr;
  o.pixels_.clear();
  return *this;
}

void Framebuffer::resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  stride_ = width_ * 4;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  // assign() may reallocate, so data_ is taken afresh after it.
  data_ = pixels_.data();
}

void Framebuffer::fill(uint32_t argb) {
  for (int y = 0; y < height_; ++y) {
    uint32_t* row = data_ + static_cast<size_t>(y) * static_cast<size_t>(stride_ / 4);
    std::fill(row, row + width_, argb);
  }
}

uint32_t Framebuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || !data_) return 0;
  return data_[static_cast<size_t>(y) * static_cast<size_t>(stride_ / 4) + static_cast<size_t>(x)];
}

Status Framebuffer::writePng(const std::string& path) const {
  if (empty()) return Status::error("cannot write " + path + ": the picture is empty");
  // Cairo only reads the pixels; it needs a non-const pointer for the surface.
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(data_));
  cairo_surface_t* s = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width_, height_, stride_);
  cairo_status_t st = cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  // Cairo hands back an error surface rather than null, so a failed creation is reported here too.
  if (st != CAIRO_STATUS_SUCCESS) return Status::error("cannot write " + path + ": " + cairo_status_to_string(st));
  return Status::success();
}

namespace {
// Cairo delivers the PNG in pieces; each is appended to the string passed as closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string Framebuffer::encodePng() const {
  if (empty()) return {};
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(data_));
  cairo_surface_t* s = cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width_, height_, stride_);
  std::string out;
  cairo_status_t st = cairo_surface_write_to_png_stream(s, appendBytes, &out);
  cairo_surface_destroy(s);
  return st == CAIRO_STATUS_SUCCESS ? out : std::string();
}

}  // namespace rt
