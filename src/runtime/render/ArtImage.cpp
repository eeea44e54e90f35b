/*
 * Loads PNG and SVG pictures and serves them as Cairo surfaces: plain, recoloured or alpha only,
 * and answers how opaque a point is. Loading checks and measures the file; a PNG's pixels go
 * straight into the shared cache, while an SVG is rasterized when first wanted. A drawing request
 * picks a scale, asks the cache, and on a miss reads the file again, so a picture can fail long
 * after it loaded. Each surface handed out carries a reference that the receiver must destroy,
 * apart from the one the cache keeps.
 */
#include "runtime/render/ArtImage.h"

#include <gio/gio.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>

#include "runtime/system/DebugLog.h"
#include "runtime/system/FileRead.h"

namespace rt {

namespace {

// Longest side, in pixels, of a raster made from an SVG; rasterScaleFor turns it into a limit on
// the scale. A PNG keeps its own size.
constexpr int kMaxRasterSide = 4096;
// Rasters are made at these scales only; drawing in between scales the nearest larger one down.
constexpr std::array<double, 11> kScales = {0.25, 0.5, 0.75, 1, 1.25, 1.5, 1.75, 2, 2.5, 3, 4};

// Only the string's end is lowered, so the suffix must be given in lower case: "A.PNG" matches
// ".png".
bool endsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// Opaque pictures become RGB24, which Cairo copies instead of blending.
cairo_surface_t* normalized(cairo_surface_t* s) {
  // Takes over the caller's reference: it returns either the same surface or a replacement after
  // destroying the original, so the caller may go on using only the result.
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  cairo_format_t f = cairo_image_surface_get_format(s);
  if (f == CAIRO_FORMAT_RGB24) return s;
  // The scan below reads 32-bit pixels with alpha on top, so any other format is first painted
  // into ARGB32.
  if (f != CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* conv = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(conv);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    s = conv;
    cairo_surface_flush(s);
  }
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // One pixel with alpha below 255 is enough to keep the surface as ARGB32. Rows are found by
  // stride, since Cairo decides how long a row is in memory.
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 255) return s;
  }
  cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_surface_flush(rgb);
  unsigned char* out = cairo_image_surface_get_data(rgb);
  int outStride = cairo_image_surface_get_stride(rgb);
  // Both formats use four bytes per pixel with the colours in the same places, and at alpha 255
  // premultiplied colour equals plain colour, so rows can be copied unchanged.
  for (int y = 0; y < h; ++y)
    std::memcpy(out + static_cast<ptrdiff_t>(y) * outStride, data + static_cast<ptrdiff_t>(y) * stride,
                static_cast<size_t>(w) * 4);
  cairo_surface_mark_dirty(rgb);
  cairo_surface_destroy(s);
  return rgb;
}

// Expects RGB24 or ARGB32. RGB24 is answered without a scan because its top byte is undefined and
// must not be read as alpha.
bool allOpaque(cairo_surface_t* s) {
  if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) return true;
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

// The alpha of a raster as an 8-bit mask: one pixel for a picture without transparency.
cairo_surface_t* alphaMask(cairo_surface_t* raster) {
  cairo_surface_flush(raster);
  if (allOpaque(raster)) {
    cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_surface_flush(one);
    *cairo_image_surface_get_data(one) = 255;
    cairo_surface_mark_dirty(one);
    return one;
  }
  int w = cairo_image_surface_get_width(raster), h = cairo_image_surface_get_height(raster);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_surface_flush(mask);
  const unsigned char* in = cairo_image_surface_get_data(raster);
  unsigned char* out = cairo_image_surface_get_data(mask);
  int inStride = cairo_image_surface_get_stride(raster), outStride = cairo_image_surface_get_stride(mask);
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(in + static_cast<ptrdiff_t>(y) * inStride);
    unsigned char* d = out + static_cast<ptrdiff_t>(y) * outStride;
    // Alpha is the top byte of the native 32-bit pixel, whatever the byte order of the machine.
    for (int x = 0; x < w; ++x) d[x] = uint8_t(s[x] >> 24);
  }
  cairo_surface_mark_dirty(mask);
  return mask;
}

// Rounds to the nearest whole number within 0 to 255: 109.5 gives 110, -3 gives 0, 300 gives 255.
uint32_t clampByte(double v) { return v <= 0 ? 0u : v >= 255 ? 255u : static_cast<uint32_t>(v + 0.5); }

// Multiply and offset per channel on unpremultiplied values, as colour transforms are defined.
cairo_surface_t* transformed(cairo_surface_t* src, const ColorTransform& c) {
  // Leaves the source alone and returns a new surface. The result stays RGB24 only if the source
  // is opaque and the transform does not touch alpha; otherwise it needs an alpha channel.
  int w = cairo_image_surface_get_width(src), h = cairo_image_surface_get_height(src);
  bool srcOpaque = cairo_image_surface_get_format(src) == CAIRO_FORMAT_RGB24;
  bool alphaKept = c.alphaMultiplier == 1 && c.alphaOffset == 0;
  cairo_surface_t* dst =
      cairo_image_surface_create(srcOpaque && alphaKept ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(dst);
  // The tables serve only pixels that are opaque and stay so, where the stored colour is already
  // unpremultiplied. With multiplier 0.5 and offset 10, entry 200 holds 110.
  std::array<uint8_t, 256> lutR, lutG, lutB;
  for (int v = 0; v < 256; ++v) {
    lutR[v] = uint8_t(clampByte(v * c.redMultiplier + c.redOffset));
    lutG[v] = uint8_t(clampByte(v * c.greenMultiplier + c.greenOffset));
    lutB[v] = uint8_t(clampByte(v * c.blueMultiplier + c.blueOffset));
  }
  const unsigned char* in = cairo_image_surface_get_data(src);
  unsigned char* out = cairo_image_surface_get_data(dst);
  int inStride = cairo_image_surface_get_stride(src), outStride = cairo_image_surface_get_stride(dst);
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(in + static_cast<ptrdiff_t>(y) * inStride);
    auto* d = reinterpret_cast<uint32_t*>(out + static_cast<ptrdiff_t>(y) * outStride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = s[x];
      // The top byte of an RGB24 pixel is undefined, so alpha is taken as 255.
      uint32_t a = srcOpaque ? 255u : p >> 24;
      uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
      if (a == 255 && alphaKept) {
        d[x] = 0xFF000000u | uint32_t(lutR[r]) << 16 | uint32_t(lutG[g]) << 8 | lutB[b];
        continue;
      }
      double na = std::clamp(a * c.alphaMultiplier + c.alphaOffset, 0.0, 255.0);
      // An alpha that would round to 0 needs zero colour too, as premultiplied colour may not
      // exceed alpha.
      if (na < 0.5) {
        d[x] = 0;
        continue;
      }
      // Undoes the premultiplication. At alpha 0 there is no colour to recover, so a pixel that an
      // alpha offset makes visible gets its colour from the colour offsets alone.
      double un = a ? 255.0 / a : 0;
      double k = na / 255.0;
      // The clamp comes before the scaling by k, which keeps each colour at or below the new
      // alpha. For example, alpha 128 and red 64 unpremultiply to 127.5; a red multiplier of 2
      // gives 255, an alpha multiplier of 0.5 gives alpha 64, and red is stored as 64.
      uint32_t nr = clampByte(std::clamp(r * un * c.redMultiplier + c.redOffset, 0.0, 255.0) * k);
      uint32_t ng = clampByte(std::clamp(g * un * c.greenMultiplier + c.greenOffset, 0.0, 255.0) * k);
      uint32_t nb = clampByte(std::clamp(b * un * c.blueMultiplier + c.blueOffset, 0.0, 255.0) * k);
      d[x] = clampByte(na) << 24 | nr << 16 | ng << 8 | nb;
    }
  }
  cairo_surface_mark_dirty(dst);
  return dst;
}

// PNG bytes read from memory by cairo's stream decoder.
struct PngReader {
  const std::string* bytes;
  size_t at = 0;
};

// Delivers the full length or fails. A truncated file therefore ends in a read error, which
// decodePng finds in the surface's status. The position never passes the end, so the subtraction
// cannot wrap.
cairo_status_t readPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* r = static_cast<PngReader*>(closure);
  if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, r->bytes->data() + r->at, length);
  r->at += length;
  return CAIRO_STATUS_SUCCESS;
}

// PNG stores its integers with the highest byte first. The caller makes sure that four bytes exist
// from this position.
uint32_t bigEndian32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint32_t(uint8_t(b[at + 3]));
}

// Fractions are cut off in the message: an SVG width of 9000.7 is shown as 9000.
std::string tooLarge(const std::string& path, double w, double h) {
  return "picture " + path + " is " + std::to_string(long(w)) + " x " + std::to_string(long(h)) +
         " pixels, more than the " + std::to_string(ArtImage::kMaxPictureSide) + " x " +
         std::to_string(ArtImage::kMaxPictureSide) + " a picture may have";
}

// Reads and decodes a PNG, refusing by its header what would decode to more than the cap allows.
cairo_surface_t* decodePng(const std::string& path, std::string& error) {
  ReadResult r = readRegularFile(path, ArtImage::kMaxFileBytes, "picture");
  if (r.state != ReadResult::State::Read) {
    error = r.state == ReadResult::State::Missing ? "cannot read picture " + path + ": no such file" : r.message;
    return nullptr;
  }
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // The 24 bytes are the signature (8), the first chunk's length (4) and name (4), then width (4)
  // and height (4), so the reads at 16 and 20 stay inside.
  if (r.bytes.size() < 24 || r.bytes.compare(0, 8, kSignature, 8) != 0 || r.bytes.compare(12, 4, "IHDR") != 0) {
    error = "cannot read picture " + path + ": not a PNG file (no PNG signature and header)";
    return nullptr;
  }
  uint32_t w = bigEndian32(r.bytes, 16), h = bigEndian32(r.bytes, 20);
  // Checked before decoding because a small compressed file can expand to a huge surface.
  if (w > uint32_t(ArtImage::kMaxPictureSide) || h > uint32_t(ArtImage::kMaxPictureSide)) {
    error = tooLarge(path, w, h);
    return nullptr;
  }
  PngReader reader{&r.bytes};
  cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readPngBytes, &reader);
  // Cairo reports failure through an error surface, not a null pointer, and that surface is
  // destroyed like any other.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    error = "cannot read picture " + path + ": " + cairo_status_to_string(cairo_surface_status(s));
    cairo_surface_destroy(s);
    return nullptr;
  }
  return normalized(s);
}

// Parses an SVG file under the same checks every time it is read.
RsvgHandle* openSvg(const std::string& path, std::string& error) {
  ReadResult file = readRegularFile(path, ArtImage::kMaxFileBytes, "picture");
  if (file.state != ReadResult::State::Read) {
    error = file.state == ReadResult::State::Missing ? "cannot read picture " + path + ": no such file" : file.message;
    return nullptr;
  }
  GError* err = nullptr;
  // From the bytes read, with the file as base so that relative references still resolve.
  GInputStream* stream = g_memory_input_stream_new_from_data(file.bytes.data(), gssize(file.bytes.size()), nullptr);
  GFile* base = g_file_new_for_path(path.c_str());
  // The stream only borrows the bytes of the file; this call parses to the end before returning,
  // so they outlive their use.
  RsvgHandle* h = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
  g_object_unref(base);
  g_object_unref(stream);
  if (!h) {
    error = "cannot read picture " + path + ": " + (err ? err->message : "unknown error");
    if (err) g_error_free(err);
    return nullptr;
  }
  // Sets how physical units become pixels: at 96 dpi, 1in is 96 pixels and 72pt is 96 too.
  // Measuring and drawing both open the file here, so they agree.
  rsvg_handle_set_dpi(h, 96);
  return h;
}

}  // namespace

ArtImage::ArtImage(std::string name, std::string path, Kind kind, std::shared_ptr<RasterCache> cache)
    : name_(std::move(name)), path_(std::move(path)), kind_(kind), cache_(std::move(cache)) {}

// Cache keys hold this object's address, which a later image may be given, so its entries must not
// outlive it.
ArtImage::~ArtImage() { cache_->dropOwner(this); }

std::shared_ptr<ArtImage> ArtImage::load(const std::string& name, const std::string& path,
                                         std::shared_ptr<RasterCache> cache, std::string& error) {
  // The extension alone picks the decoder. On any failure the result is null and `error` holds the
  // message.
  if (endsWith(path, ".svg")) {
    RsvgHandle* h = openSvg(path, error);
    if (!h) return nullptr;
    double w = 0, hh = 0;
    // This fails when the size cannot be told in pixels, as with percentages; the viewBox then
    // supplies it.
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh)) {
      gboolean hasW = FALSE, hasH = FALSE, hasBox = FALSE;
      RsvgLength lw, lh;
      RsvgRectangle box;
      rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasBox, &box);
      if (hasBox) w = box.width, hh = box.height;
    }
    // Written as a negation so that a NaN size is refused as well.
    if (!(w > 0 && hh > 0)) {
      g_object_unref(h);
      error = "picture " + path + " has no size (give the svg element a width and height or a viewBox)";
      return nullptr;
    }
    if (!(w <= kMaxPictureSide && hh <= kMaxPictureSide)) {
      g_object_unref(h);
      error = tooLarge(path, w, hh);
      return nullptr;
    }
    // The parsed document is not kept: it costs more than its rasters, and is wanted again only
    // when a raster at a new scale is made.
    g_object_unref(h);
    std::shared_ptr<ArtImage> img(new ArtImage(name, path, Kind::Svg, std::move(cache)));
    img->width_ = w;
    img->height_ = hh;
    return img;
  }
  if (endsWith(path, ".png")) {
    cairo_surface_t* s = decodePng(path, error);
    if (!s) return nullptr;
    // The cache pointer is copied here, not moved as for an SVG, because it is still used below.
    std::shared_ptr<ArtImage> img(new ArtImage(name, path, Kind::Png, cache));
    img->width_ = cairo_image_surface_get_width(s);
    img->height_ = cairo_image_surface_get_height(s);
    cache->countMade();
    // Stored under scale 1 with no colour change, the key plain() asks for with a PNG, so the
    // first draw need not decode again unless the entry has been evicted.
    cache->store({img.get(), 1, {}}, s);
    cairo_surface_destroy(s);
    return img;
  }
  error = "picture " + path + " is neither .svg nor .png";
  return nullptr;
}

// Picks the smallest listed scale that is not below the one asked for: 1.3 gives 1.5, and 5 gives
// the largest, 4. The tolerance keeps rounding noise just above 1 from jumping to 1.25.
double ArtImage::rasterScaleFor(double deviceScale) const {
  if (kind_ == Kind::Png) return 1;
  double cap = kMaxRasterSide / std::max(width_, height_);
  double pick = kScales.back();
  for (double s : kScales)
    if (s >= deviceScale - 1e-9) {
      pick = s;
      break;
    }
  // The cap can yield a scale outside the list: a side of 3000 allows at most about 1.365, even
  // where 1.5 was picked.
  return std::min(pick, cap);
}

// Makes a fresh surface without touching the cache; the callers store it. For a PNG both arguments
// are ignored. Null means the file can no longer be read.
cairo_surface_t* ArtImage::rasterize(double scale, bool forDrawing) const {
  if (kind_ == Kind::Png) {
    // Evicted and wanted again: read anew, under the same checks (the file may have changed).
    std::string error;
    cairo_surface_t* s = decodePng(path_, error);
    if (!s) DebugLog::write(error + " (it drew before; now it is not drawn)");
    return s;
  }
  std::string error;
  RsvgHandle* svg = openSvg(path_, error);
  if (!svg) {
    DebugLog::write(error + " (it drew before; now it is not drawn)");
    return nullptr;
  }
  // Rounds up so that a partial pixel at the edge is kept: 33 at scale 0.25 is 8.25 and gets 9
  // pixels. The small subtraction stops rounding noise from adding one more.
  int pw = std::max(1, int(std::ceil(width_ * scale - 1e-6)));
  int ph = std::max(1, int(std::ceil(height_ * scale - 1e-6)));
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(s);
  // With the context scaled, the viewport below stays in the picture's own units.
  cairo_scale(cr, scale, scale);
  RsvgRectangle viewport{0, 0, width_, height_};
  GError* err = nullptr;
  if (!rsvg_handle_render_document(svg, cr, &viewport, &err)) {
    if (err) g_error_free(err);
  }
  cairo_destroy(cr);
  g_object_unref(svg);
  // An opaque copy draws faster; a mask is read from the raster as it is, without a second one.
  return forDrawing ? normalized(s) : s;
}

// Expects a scale from rasterScaleFor, so that nearby device scales share one entry. A failure is
// not cached, and the next request tries the file again.
cairo_surface_t* ArtImage::plain(double scale) const {
  RasterCache::Key key{this, scale, {}};
  if (cairo_surface_t* s = cache_->find(key)) return s;
  cairo_surface_t* s = rasterize(scale);
  if (!s) return nullptr;
  cache_->countMade();
  cache_->store(key, s);
  return s;
}

// Sets rasterScale even when it returns null. A recoloured surface is built from the plain one, so
// a miss may put both in the cache.
cairo_surface_t* ArtImage::raster(double deviceScale, const ColorTransform& color, double& rasterScale) const {
  rasterScale = rasterScaleFor(deviceScale);
  if (color.isIdentity()) return plain(rasterScale);
  RasterCache::Key key{this, rasterScale, color};
  if (cairo_surface_t* s = cache_->find(key)) return s;
  cairo_surface_t* base = plain(rasterScale);
  if (!base) return nullptr;
  cairo_surface_t* s = transformed(base, color);
  cairo_surface_destroy(base);
  cache_->countMade();
  cache_->store(key, s);
  return s;
}

cairo_surface_t* ArtImage::coverage(double scale) const {
  // The last field keeps the mask apart from the plain raster of the same scale.
  RasterCache::Key key{this, scale, {}, true};
  if (cairo_surface_t* s = cache_->find(key)) return s;
  cairo_surface_t* raster = rasterize(scale, false);
  if (!raster) return nullptr;
  cairo_surface_t* mask = alphaMask(raster);
  cairo_surface_destroy(raster);
  cache_->countMade();
  cache_->store(key, mask);
  return mask;
}

uint8_t ArtImage::alphaAt(double x, double y) const {
  // Outside the picture the answer is 0. The negated test also catches NaN before the conversion
  // to int below.
  if (!(x >= 0 && y >= 0 && x < width_ && y < height_)) return 0;
  double scale = rasterScaleFor(1);
  int px = int(x * scale), py = int(y * scale);
  // A raster drawn at this scale answers as it is; otherwise the mask, without keeping the raster.
  if (cairo_surface_t* s = cache_->find({this, scale, {}})) {
    // A PNG read again after its file changed may be smaller than the size measured at load, so
    // the position is held inside the surface.
    px = std::min(px, cairo_image_surface_get_width(s) - 1);
    py = std::min(py, cairo_image_surface_get_height(s) - 1);
    uint8_t a = 255;
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_RGB24) {
      const unsigned char* row =
          cairo_image_surface_get_data(s) + static_cast<ptrdiff_t>(py) * cairo_image_surface_get_stride(s);
      a = uint8_t(reinterpret_cast<const uint32_t*>(row)[px] >> 24);
    }
    cairo_surface_destroy(s);
    return a;
  }
  cairo_surface_t* mask = coverage(scale);
  // A picture that can no longer be read counts as fully transparent.
  if (!mask) return 0;
  // A one-pixel mask stands for the whole picture.
  px = std::min(px, cairo_image_surface_get_width(mask) - 1);
  py = std::min(py, cairo_image_surface_get_height(mask) - 1);
  uint8_t a =
      cairo_image_surface_get_data(mask)[static_cast<ptrdiff_t>(py) * cairo_image_surface_get_stride(mask) + px];
  cairo_surface_destroy(mask);
  return a;
}

}  // namespace rt
