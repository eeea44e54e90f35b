// Pictures by name from the art folder (assets/art): SVG and PNG files, loaded once, rasterised
// when first drawn at a scale and kept in a bounded cache. Install it as the symbol library's
// image provider. Names are paths inside the folder; names that leave it are refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "runtime/library/ImageAsset.h"

namespace rt {

class RasterCache;

class ArtLibrary : public ImageProvider {
 public:
  // Rasters kept for reuse when nothing says the size drawn at (tests; the headless game, which
  // keeps only touches' masks).
  static constexpr size_t kDefaultCacheBytes = size_t(40) << 20;
  // For a window of this many pixels: a screen's pictures, the scale next to it (a zoom) and the
  // touches' masks fit in kWindowFramesCached frames' worth; never less than kMinCacheBytes.
  static constexpr size_t kWindowFramesCached = 5;
  static constexpr size_t kMinCacheBytes = size_t(8) << 20;
  static size_t cacheBytesFor(int pixelWidth, int pixelHeight);

  explicit ArtLibrary(std::string artDir, size_t cacheBytes = kDefaultCacheBytes);
  ~ArtLibrary() override;
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // Null when the file is missing, unreadable or not a picture; lastError() says why.
  std::shared_ptr<const ImageAsset> image(const std::string& name) override;
  const std::string& lastError() const { return lastError_; }
  // Empty for a file that is simply not there (the library then says "no picture"), else lastError().
  std::string failureReason() const override { return lastMissing_ ? std::string() : lastError_; }
  const std::string& directory() const { return dir_; }

  // The raster cache: bytes held, the bound, and how many rasters were made so far.
  size_t cacheBytes() const;
  size_t cacheLimit() const;
  void setCacheLimit(size_t bytes);
  uint64_t rastersMade() const;

 private:
  std::string dir_;
  std::shared_ptr<RasterCache> cache_;
  std::map<std::string, std::shared_ptr<const ImageAsset>> images_;
  std::string lastError_;
  bool lastMissing_ = false;
};

}  // namespace rt
