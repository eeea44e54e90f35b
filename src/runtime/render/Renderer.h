// Draws a display tree into a Framebuffer with Cairo: transforms, alpha (a container fades as one
// picture when its parts could overlap), colour transforms, masks, visibility, vector shapes,
// pictures from an ArtLibrary and text fields laid out by the Pango text engine.
// It draws whole frames, or on a stage only what changed since its last frame (clipped to those
// regions, with the same pixels a whole frame would give). It never changes the tree; between
// frames it keeps its Cairo context for the target, rasters of curved and outlined shapes, keyed by
// their content, and turned or scaled pictures resampled where they stand (pictures themselves are
// cached by their ArtLibrary).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Framebuffer.h"

namespace rt {

class PlacedPictureCache;
class ShapeCache;
class Stage;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // What pixels the scene leaves untouched show (premultiplied ARGB); opaque black by default.
  void setBackground(uint32_t argb);
  uint32_t background() const { return background_; }

  // Draws `root` and its descendants where they stand in their tree: `toPixels` maps the tree's
  // root (stage) coordinates to framebuffer pixels. Ancestors' alpha and colour are not applied.
  void render(const DisplayObject& root, Framebuffer& fb, const Matrix& toPixels);
  // The same, but only when something may have changed since this renderer's last frame (the
  // display tree's render revision, the matrix, the framebuffer or the background). True when it
  // drew. An idle frame costs a comparison.
  bool renderIfChanged(const DisplayObject& root, Framebuffer& fb, const Matrix& toPixels);
  // Repaints what changed on `stage` since this renderer's last call into `fb`, which must still
  // hold that frame: only the changed regions, clipped. Everything is repainted when the stage's
  // tracker asks for it, when the matrix, the framebuffer or the background changed, after
  // invalidate(), and always while full repaints are switched on. `drawn` receives the pixel
  // rectangles painted: empty when nothing changed, and then nothing is drawn or allocated.
  void renderChanges(Stage& stage, Framebuffer& fb, const Matrix& toPixels, std::vector<PixelRect>& drawn);
  // A debug switch: every renderChanges repaints the whole frame (the tracker is still kept).
  void setFullRepaint(bool on) { fullRepaint_ = on; }

  // Makes the next renderIfChanged and renderChanges draw everything.
  void invalidate() {
    drawnRevision_ = 0;
    forceFull_ = true;
  }

  // The matrix that shows a stage whole and centred in a pixel area, scaled uniformly; the
  // offsets are whole pixels so the stage's edges stay sharp.
  static Matrix fitStage(double stageWidth, double stageHeight, int pixelWidth, int pixelHeight);

  // Its caches follow the size of the frames it draws: rasters of shapes and placed pictures hold
  // kFramesCached frames' worth of pixels each (at least kMinCacheBytes), least recently used out.
  static constexpr size_t kFramesCached = 2;
  static constexpr size_t kMinCacheBytes = size_t(4) << 20;
  size_t shapeCacheLimit() const;
  size_t placedPictureLimit() const;

 private:
  struct Target;
  void fitCaches(const Framebuffer& fb);
  // Draws root into fb; only inside `clip` (pixel rectangles) when given.
  void paint(const DisplayObject& root, Framebuffer& fb, const Matrix& toPixels, const std::vector<PixelRect>* clip);
  void remember(const DisplayObject& root, const Framebuffer& fb, const Matrix& toPixels);
  bool sameTarget(const DisplayObject& root, const Framebuffer& fb, const Matrix& toPixels) const;

  std::unique_ptr<ShapeCache> shapes_;
  std::unique_ptr<PlacedPictureCache> placed_;
  std::unique_ptr<Target> target_;
  std::vector<Rect> damage_;  // kept between frames, as is drawn's capacity
  bool fullRepaint_ = false;
  bool forceFull_ = true;
  uint32_t background_ = 0xFF000000;
  uint64_t drawnRevision_ = 0;
  Matrix drawnMatrix_;
  const void* drawnPixels_ = nullptr;
  const void* drawnRoot_ = nullptr;
  int drawnWidth_ = 0, drawnHeight_ = 0;
  size_t cachedFrameBytes_ = 0;  // the frame size the caches' bounds were set for
  uint32_t drawnBackground_ = 0;
};

}  // namespace rt
