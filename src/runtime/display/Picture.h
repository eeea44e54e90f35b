// A picture from the asset library placed in the tree. Not a touch target by itself; its touch
// region is the picture's opaque pixels (alpha above a small threshold).
#pragma once

#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/library/ImageAsset.h"

namespace rt {

class Picture : public DisplayObject {
 public:
  explicit Picture(std::shared_ptr<const ImageAsset> image) : image_(std::move(image)) {}

  const ImageAsset* image() const { return image_.get(); }
  const std::shared_ptr<const ImageAsset>& imagePtr() const { return image_; }
  void setImage(std::shared_ptr<const ImageAsset> image) {
    image_ = std::move(image);
    noteChanged();
  }

  Rect contentBounds() const override { return image_ ? Rect{0, 0, image_->width(), image_->height()} : Rect{}; }
  bool hitTestContent(Point local) const override { return image_ && image_->alphaAt(local.x, local.y) > kHitAlpha; }
  std::string describe() const override { return image_ ? "picture '" + image_->name() + "'" : "Picture"; }

  static constexpr uint8_t kHitAlpha = 8;

 private:
  std::shared_ptr<const ImageAsset> image_;
};

}  // namespace rt
