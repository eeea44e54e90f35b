// Pixels the renderer draws into and the window shows: 32-bit ARGB, premultiplied by alpha, one
// uint32_t per pixel in native byte order (0xAARRGGBB as a number), rows `stride` bytes apart.
// This is Cairo's ARGB32 layout and SDL's ARGB8888, so either can use the memory as it is.
// A framebuffer owns its pixels, or views memory someone else owns (a window's surface).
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
  // A view of pixels owned elsewhere, which must outlive it; `stride` is a multiple of 4.
  static Framebuffer view(uint32_t* pixels, int width, int height, int stride);
  // A copy owns its pixels (a copy of a view too); a move keeps what the source had.
  Framebuffer(const Framebuffer& o);
  Framebuffer& operator=(const Framebuffer& o);
  Framebuffer(Framebuffer&& o) noexcept;
  Framebuffer& operator=(Framebuffer&& o) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  int stride() const { return stride_; }  // bytes per row
  uint32_t* data() { return data_; }
  const uint32_t* data() const { return data_; }
  bool empty() const { return width_ == 0 || height_ == 0 || !data_; }

  // Keeps nothing of the old contents; a view becomes a framebuffer of its own.
  void resize(int width, int height);
  void fill(uint32_t argb);
  // 0xAARRGGBB premultiplied; 0 outside.
  uint32_t pixel(int x, int y) const;

  // Writes an ordinary (unpremultiplied) RGBA PNG.
  Status writePng(const std::string& path) const;
  // The same PNG in memory ("" when empty or on failure).
  std::string encodePng() const;

 private:
  int width_ = 0, height_ = 0, stride_ = 0;
  uint32_t* data_ = nullptr;
  std::vector<uint32_t> pixels_;
};

}  // namespace rt
