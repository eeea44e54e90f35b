// One picture of the art folder as the renderer sees it: natural size, rasters on demand at a
// few fixed scales (so a tween does not rasterise every frame), colour-transformed copies, and
// the coverage touches read (an 8-bit mask, so that touches keep no whole rasters of their own).
// Rasters live in the shared RasterCache and are remade after eviction, the file read and parsed
// again (an SVG's parsed document is not kept). SVG comes through librsvg, PNG through Cairo. Only
// render/ includes this header.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/display/Geometry.h"
#include "runtime/library/ImageAsset.h"
#include "runtime/render/RasterCache.h"

namespace rt {

class ArtImage : public ImageAsset {
 public:
  // Limits on what a picture file may cost: its size on disk and its natural size in pixels (a PNG
  // is checked by its header before decoding, an SVG by its intrinsic size).
  static constexpr size_t kMaxFileBytes = size_t(32) << 20;
  static constexpr int kMaxPictureSide = 4096;

  // Null with a message in `error` when the file cannot be read or has no size.
  static std::shared_ptr<ArtImage> load(const std::string& name, const std::string& path,
                                        std::shared_ptr<RasterCache> cache, std::string& error);
  ~ArtImage() override;
  ArtImage(const ArtImage&) = delete;
  ArtImage& operator=(const ArtImage&) = delete;

  const std::string& name() const override { return name_; }
  double width() const override { return width_; }
  double height() const override { return height_; }
  uint8_t alphaAt(double x, double y) const override;

  // A raster for drawing at `deviceScale` device pixels per natural pixel, with `color` baked in
  // (its alpha multiplier included). Returns a new reference (the caller destroys it) and the
  // scale the raster was made at; null when the picture cannot be drawn.
  cairo_surface_t* raster(double deviceScale, const ColorTransform& color, double& rasterScale) const;
  // The fixed scale a raster for this device scale is made at.
  double rasterScaleFor(double deviceScale) const;

 private:
  enum class Kind { Svg, Png };
  ArtImage(std::string name, std::string path, Kind kind, std::shared_ptr<RasterCache> cache);
  cairo_surface_t* plain(double scale) const;  // new reference
  cairo_surface_t* rasterize(double scale, bool forDrawing = true) const;
  cairo_surface_t* coverage(double scale) const;  // new reference

  std::string name_, path_;
  Kind kind_;
  double width_ = 0, height_ = 0;
  std::shared_ptr<RasterCache> cache_;
};

}  // namespace rt
