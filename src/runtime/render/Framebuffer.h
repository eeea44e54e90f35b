// Pixels the renderer draws into and the window shows: 32-bit ARGB, premultiplied by alpha, one
// uint32_t per pixel in native byte order (0xAARRGGBB as a number), rows `stride` bytes apart.
// This is Cairo's ARGB32 layout and SDL's ARGB8888, so either can use the memory as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/system/Status.h"

namespace rt {

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return width_ * 4; }  // bytes per row
  uint32_t* data() { return pixels_.data(); }
  const uint32_t* data() const { return pixels_.data(); }
  bool empty() const { return pixels_.empty(); }

  // Keeps nothing of the old contents.
  void resize(int width, int height);
  void fill(uint32_t argb);
  // 0xAARRGGBB premultiplied; 0 outside.
  uint32_t pixel(int x, int y) const;

  // Writes an ordinary (unpremultiplied) RGBA PNG.
  Status writePng(const std::string& path) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint32_t> pixels_;
};

}  // namespace rt
