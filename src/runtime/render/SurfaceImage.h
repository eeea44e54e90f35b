// A picture made at run time from pixels (a web page drawn by the web view): a Cairo image surface
// the renderer paints as it is. Only render/ and web/ include this header.
#pragma once

#include <cairo.h>

#include <string>

#include "runtime/library/ImageAsset.h"

namespace rt {

class SurfaceImage : public ImageAsset {
 public:
  // Takes over the reference to `surface` (an image surface, ARGB32).
  SurfaceImage(std::string name, cairo_surface_t* surface);
  ~SurfaceImage() override;
  SurfaceImage(const SurfaceImage&) = delete;
  SurfaceImage& operator=(const SurfaceImage&) = delete;

  const std::string& name() const override { return name_; }
  double width() const override { return cairo_image_surface_get_width(surface_); }
  double height() const override { return cairo_image_surface_get_height(surface_); }
  uint8_t alphaAt(double x, double y) const override;
  cairo_surface_t* surface() const { return surface_; }

 private:
  std::string name_;
  cairo_surface_t* surface_;
};

}  // namespace rt
