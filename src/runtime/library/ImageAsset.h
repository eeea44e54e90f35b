// A picture from assets/art, by name: its natural size and, once rendered, a coverage mask for
// shape-accurate touches. Pixels are produced by the renderer's image cache; the display tree only
// needs size and hit testing, so headless runs that never draw still touch pictures correctly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

class ImageAsset {
 public:
  virtual ~ImageAsset() = default;
  virtual const std::string& name() const = 0;
  virtual double width() const = 0;
  virtual double height() const = 0;
  // Alpha (0..255) at a point in the picture's own coordinates; 0 outside.
  virtual uint8_t alphaAt(double x, double y) const = 0;
};

// Finds pictures by name. The library asks it for every picture child it builds.
class ImageProvider {
 public:
  virtual ~ImageProvider() = default;
  // Null when there is no such picture (the library reports it with the symbol that wants it).
  virtual std::shared_ptr<const ImageAsset> image(const std::string& name) = 0;
  // Why the last image() answered null when the picture exists but cannot be used (the decoder's
  // words, a size over the cap); empty when it is simply not there or the provider cannot say.
  virtual std::string failureReason() const { return {}; }
};

}  // namespace rt
