/*
 * Hands out pictures by name, loading a file on first request and returning the same shared object
 * afterwards. Images loaded here share one raster cache, whose limit bounds them together. A
 * failure sets lastError_ and lastMissing_ but is not kept by name, so the next request tries the
 * file again.
 */
#include "runtime/render/ArtLibrary.h"

#include <algorithm>
#include <filesystem>

#include "runtime/render/ArtImage.h"
#include "runtime/render/RasterCache.h"

namespace rt {

namespace {
// Relative, inside the folder: no empty steps, no "..", no absolute paths or backslashes.
bool safeName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash shows up as an empty last step: "a/" reaches start 2,
  // equal to its size, and is refused.
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string step = name.substr(start, end - start);
    if (step.empty() || step == "." || step == "..") return false;
    start = end + 1;
  }
  return true;
}
}  // namespace

ArtLibrary::ArtLibrary(std::string artDir, size_t cacheBytes)
    : dir_(std::move(artDir)), cache_(std::make_shared<RasterCache>(cacheBytes)) {}

ArtLibrary::~ArtLibrary() = default;

std::shared_ptr<const ImageAsset> ArtLibrary::image(const std::string& name) {
  if (auto it = images_.find(name); it != images_.end()) return it->second;
  if (!safeName(name)) {
    lastMissing_ = false;
    lastError_ = "picture name '" + name + "' is not a path inside the art folder";
    return nullptr;
  }
  std::string error;
  const std::string path = dir_ + "/" + name;
  auto img = ArtImage::load(name, path, cache_, error);
  if (!img) {
    lastError_ = error;
    std::error_code ec;
    // symlink_status does not follow the link, so a link whose target is gone counts as present
    // and its error is reported.
    lastMissing_ = !std::filesystem::exists(std::filesystem::symlink_status(path, ec));
    return nullptr;
  }
  images_[name] = img;
  return img;
}

size_t ArtLibrary::cacheBytesFor(int pixelWidth, int pixelHeight) {
  // Widened before multiplying: 1920 by 1080 gives 8294400 bytes, five frames 41472000. A negative
  // side counts as 0 and yields the minimum.
  size_t frame = size_t(std::max(0, pixelWidth)) * size_t(std::max(0, pixelHeight)) * 4;
  return std::max(kMinCacheBytes, kWindowFramesCached * frame);
}

size_t ArtLibrary::cacheBytes() const { return cache_->bytes(); }
size_t ArtLibrary::cacheLimit() const { return cache_->limit(); }
void ArtLibrary::setCacheLimit(size_t bytes) { cache_->setLimit(bytes); }
uint64_t ArtLibrary::rastersMade() const { return cache_->made(); }

}  // namespace rt
