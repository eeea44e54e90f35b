/*
 * Loads SVG and PNG pictures by name from a directory and checks what they show on screen, what
 * they report to touches and how much memory they hold. A Picture wraps an image from the library
 * and goes on a stage, which the renderer draws into a framebuffer whose single pixels are then
 * compared. Touches take another path and ask the image for its alpha, with no render needed. Both
 * paths draw on the library's cache, so each test builds a library of its own, and those that
 * count rasters or bytes depend on the order of their renders and touches.
 */
#include "runtime/render/ArtLibrary.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include "../common/TempDir.h"
#include "RenderTestSupport.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/Library.h"
#include "runtime/render/Renderer.h"

namespace rt::test {
namespace {

using ::testing::HasSubstr;

// Uses EXPECT because ASSERT returns without a value and cannot stand in a function that returns
// one; the library's own reason goes into the failure message.
std::unique_ptr<Picture> picture(ArtLibrary& art, const std::string& name) {
  auto img = art.image(name);
  EXPECT_TRUE(img) << name << ": " << art.lastError();
  return std::make_unique<Picture>(img);
}

TEST(ArtLibrary, SvgLoadsWithItsSizeAndTouchesOnlyItsInk) {
  ArtLibrary art(QM_RENDER_FIXTURES);
  auto ring = art.image("ring.svg");
  ASSERT_TRUE(ring) << art.lastError();
  EXPECT_EQ(ring->name(), "ring.svg");
  EXPECT_DOUBLE_EQ(ring->width(), 100);
  EXPECT_DOUBLE_EQ(ring->height(), 80);
  EXPECT_EQ(art.image("ring.svg"), ring) << "loaded once";

  Picture pic(ring);
  struct Probe {
    Point p;
    bool hit;
  };
  // The points are in the picture's own units: two on the ink, one in the hole, one in an empty
  // corner, and two outside. With a width of 100, x = 100 is already past the last column.
  for (Probe pr : {Probe{{50, 10}, true}, Probe{{80, 40}, true}, Probe{{50, 40}, false}, Probe{{2, 2}, false},
                   Probe{{-5, 40}, false}, Probe{{100, 40}, false}})
    EXPECT_EQ(pic.hitTestContent(pr.p), pr.hit) << pr.p.x << "," << pr.p.y;

  // Through the stage, a touch in the hole reaches what lies below.
  Stage stage(200, 200);
  auto below = std::make_unique<Sprite>();
  below->setName("below");
  below->graphics().beginFill(0x000000);
  below->graphics().drawRect(0, 0, 200, 200);
  stage.addChild(std::move(below));
  auto button = std::make_unique<Sprite>();
  button->setName("button");
  button->setPosition(20, 20);
  button->addChild(std::make_unique<Picture>(ring));
  stage.addChild(std::move(button));
  // The button stands at (20, 20), so (70, 30) is (50, 10) in the picture, on the ink, and (70,
  // 60) is (50, 40), in the hole. The hit names the Sprite that holds the picture, not the
  // picture.
  EXPECT_EQ(stage.hitTarget({70, 30})->name(), "button");
  EXPECT_EQ(stage.hitTarget({70, 60})->name(), "below");

  auto box = art.image("viewbox-only.svg");
  ASSERT_TRUE(box) << art.lastError();
  EXPECT_DOUBLE_EQ(box->width(), 48);
  EXPECT_DOUBLE_EQ(box->height(), 24);
}

TEST(ArtLibrary, SymbolsBuildPicturesAndTextThatDraw) {
  ArtLibrary art(QM_RENDER_FIXTURES);
  Library lib;
  lib.setImageProvider(&art);
  Status loaded = lib.loadText(R"({"symbols":{"Card":{"children":[
    {"name":"badge","picture":"ring.svg","x":10,"y":10},
    {"name":"label","text":{"width":200,"height":40,"size":20,"color":"#00FF00","text":"证据"},"x":120,"y":10}
  ]}}})",
                               "card.json");
  ASSERT_TRUE(loaded.ok()) << loaded.message();
  ASSERT_TRUE(lib.validate().ok());
  Library::Scope scope(lib);
  Stage stage(320, 100);
  auto card = lib.create<MovieClip>("Card");
  MovieClip* c = stage.addChild(std::move(card));
  EXPECT_DOUBLE_EQ(c->child<Picture>("badge").width(), 100);
  // Two full-width characters at size 20 advance 20 each, which makes 40.
  EXPECT_NEAR(c->child<TextField>("label").textWidth(), 40, 0.01);
  Framebuffer fb(320, 100);
  Renderer().render(stage, fb, {});
  // The badge stands at (10, 10), so this is the ring's own (50, 12), on its red ink.
  EXPECT_EQ(at(fb, 60, 22), (Px{255, 255, 0, 0}));
  // The search starts at x 120, right of the badge, which ends at 110, so the red ring cannot be
  // measured as text.
  Rect ink = inkBox(fb, 0xFF000000, {120, 0, 200, 100});
  EXPECT_GT(ink.width, 30);
  // Red is 0 on the green strokes and on the black between them, so the check holds wherever the
  // centre falls.
  EXPECT_EQ(at(fb, int(ink.x + ink.width / 2), int(ink.y + ink.height / 2)).r, 0) << "green text";
}

TEST(ArtLibrary, BadNamesAndFilesAreRefusedWithAReason) {
  ArtLibrary art(QM_RENDER_FIXTURES);
  struct Case {
    const char* name;
    const char* reason;
  };
  // One library serves all the cases, so each refusal must replace the reason left by the one
  // before. Climbing, absolute and empty names share a reason, while a missing or broken file is
  // reported by its name.
  for (Case c : {Case{"missing.svg", "missing.svg"}, Case{"broken.svg", "broken.svg"},
                 Case{"../render/fixtures/ring.svg", "not a path inside"}, Case{"/etc/hostname", "not a path inside"},
                 Case{"", "not a path inside"}, Case{"CMakeLists.txt", "neither .svg nor .png"}}) {
    EXPECT_FALSE(art.image(c.name)) << c.name;
    EXPECT_THAT(art.lastError(), HasSubstr(c.reason)) << c.name;
  }
}

TEST(ArtLibrary, PicturesDrawAtTheirPlaceWithColourAndAlpha) {
  ArtLibrary art(QM_RENDER_FIXTURES);
  Stage stage(300, 100);
  Picture* plain = stage.addChild(picture(art, "ring.svg"));
  Picture* dark = stage.addChild(picture(art, "ring.svg"));
  dark->setX(100);
  ColorTransform d;
  d.redMultiplier = 0.7;
  dark->setColorTransform(d);
  Picture* faded = stage.addChild(picture(art, "ring.svg"));
  faded->setX(200);
  faded->setAlpha(0.5);
  Renderer r;
  Framebuffer fb(300, 100);
  r.render(stage, fb, {});
  EXPECT_EQ(at(fb, 50, 12), (Px{255, 255, 0, 0}));
  // 255 x 0.7 is 178.5, which rounds up to 179. Below, half alpha over black gives 127.5, hence
  // the tolerance of 1 around 128.
  EXPECT_EQ(at(fb, 150, 12), (Px{255, 179, 0, 0})) << "0.7 of 255, rounded";
  EXPECT_NEAR(at(fb, 250, 12).r, 128, 1);
  EXPECT_EQ(at(fb, 50, 40), (Px{255, 0, 0, 0})) << "the hole shows the background";
  plain->setVisible(false);
  r.render(stage, fb, {});
  EXPECT_EQ(at(fb, 50, 12), (Px{255, 0, 0, 0}));
}

TEST(ArtLibrary, APictureMasksThroughItsOpaquePixels) {
  ArtLibrary art(QM_RENDER_FIXTURES);
  Stage stage(100, 80);
  auto content = std::make_unique<Shape>();
  content->graphics().beginFill(0x0000FF);
  content->graphics().drawRect(0, 0, 100, 80);
  Shape* c = stage.addChild(std::move(content));
  // Added after the content, the ring would cover it in red if it were still drawn as a picture;
  // as a mask it only decides where the blue shows.
  c->setMask(stage.addChild(picture(art, "ring.svg")));
  Renderer r;
  Framebuffer fb(100, 80);
  r.render(stage, fb, {});
  EXPECT_EQ(at(fb, 50, 10), (Px{255, 0, 0, 255})) << "on the ring: the content, not the red ring";
  EXPECT_EQ(at(fb, 50, 40), (Px{255, 0, 0, 0})) << "the ring's hole";
  EXPECT_EQ(at(fb, 2, 2), (Px{255, 0, 0, 0})) << "outside the ring";
}

TEST(ArtLibrary, RastersAreMadeOncePerScaleAndTheCacheIsBounded) {
  ArtLibrary art(QM_RENDER_FIXTURES);
  Stage stage(400, 400);
  Picture* a = stage.addChild(picture(art, "ring.svg"));
  stage.addChild(picture(art, "ring.svg"))->setY(100);  // the same picture twice shares a raster
  Renderer r;
  Framebuffer fb(400, 400);
  r.render(stage, fb, {});
  uint64_t made = art.rastersMade();
  EXPECT_EQ(made, 1u);
  r.render(stage, fb, {});
  EXPECT_EQ(art.rastersMade(), made) << "a second frame rasterises nothing";
  // A scale tween from 0.8 to 1 uses one raster, scaled down.
  for (double s = 0.8; s <= 1.0001; s += 0.05) {
    a->setScale(s);
    r.render(stage, fb, {});
  }
  EXPECT_EQ(art.rastersMade(), made);
  a->setScale(1);
  r.render(stage, fb, Matrix{2, 0, 0, 2, 0, 0});  // a window twice the stage's size
  // Both pictures are at scale 1 again, so the doubled matrix asks the same new size of both and
  // one more raster serves them.
  EXPECT_EQ(art.rastersMade(), made + 1);
  EXPECT_EQ(at(fb, 100, 22), (Px{255, 255, 0, 0})) << "drawn at the larger scale";

  // Four bytes for each of 100 x 80 pixels, 32000 in all. The doubled raster is 200 x 160, or
  // 128000 bytes, which is the 4 x oneRaster allowed below: it exceeds the limit alone and is kept
  // because it is the newest.
  size_t oneRaster = 100 * 4 * 80;
  art.setCacheLimit(oneRaster);
  EXPECT_LE(art.cacheBytes(), oneRaster);
  r.render(stage, fb, {});
  r.render(stage, fb, Matrix{2, 0, 0, 2, 0, 0});
  EXPECT_LE(art.cacheBytes(), 4 * oneRaster) << "only the newest raster is kept past the bound";
  EXPECT_EQ(at(fb, 100, 22), (Px{255, 255, 0, 0})) << "evicted rasters are made again";
  EXPECT_TRUE(a->hitTestContent({50, 10})) << "touches still work after eviction";
}

// Touches on a picture that is not drawn keep an 8-bit mask of its alpha (one pixel for a picture
// without transparency), not a raster of their own, and read exactly what the drawn raster holds.
TEST(ArtLibrary, TouchesWithoutDrawingKeepOnlyAMaskOfTheRastersAlpha) {
  // Two libraries, so that a raster made by drawing in one cannot answer the touches in the other.
  ArtLibrary touched(QM_RENDER_FIXTURES), drawn(QM_RENDER_FIXTURES);
  struct Case {
    const char* name;
    size_t maskBytes;
    bool edges;  // antialiased pixels between empty and full
  };
  // The ring's mask takes one byte per pixel, 8000, where its colour raster would take 32000.
  for (Case c : {Case{"ring.svg", 100 * 80, true}, Case{"viewbox-only.svg", 4, false}}) {
    auto t = touched.image(c.name), d = drawn.image(c.name);
    ASSERT_TRUE(t && d) << c.name;
    Stage stage(200, 200);
    stage.addChild(std::make_unique<Picture>(d));
    Framebuffer fb(200, 200);
    Renderer().render(stage, fb, {});
    // Read after the image is loaded and before its first touch, so the difference at the end is
    // the cost of the mask alone.
    size_t before = touched.cacheBytes();
    int differ = 0, partial = 0;
    for (int y = 0; y < int(d->height()); ++y)
      for (int x = 0; x < int(d->width()); ++x) {
        // Half a unit is added to sample pixel centres. The picture was drawn without scaling, so
        // one unit is one raster pixel.
        uint8_t a = d->alphaAt(x + 0.5, y + 0.5);
        if (t->alphaAt(x + 0.5, y + 0.5) != a) ++differ;
        if (a > 0 && a < 255) ++partial;
      }
    EXPECT_EQ(differ, 0) << c.name << ": pixels whose touch differs from the drawn raster";
    EXPECT_EQ(partial > 0, c.edges) << c.name;
    EXPECT_EQ(touched.cacheBytes() - before, c.maskBytes) << c.name;
  }
}

TEST(ArtLibrary, PngRoundTripsThroughAFramebuffer) {
  namespace fs = std::filesystem;
  qm::test::TempDir temp("qm-art-png-");
  fs::path dir = temp.path();
  // A 20 x 10 picture: left half opaque orange, right half transparent.
  Stage stage(20, 10);
  auto half = std::make_unique<Shape>();
  half->graphics().beginFill(0xFF8000);
  half->graphics().drawRect(0, 0, 10, 10);
  stage.addChild(std::move(half));
  Renderer r;
  // The default background is opaque black; with 0 the undrawn right half stays transparent and
  // reaches the file with alpha 0.
  r.setBackground(0);
  Framebuffer fb(20, 10);
  r.render(stage, fb, {});
  ASSERT_TRUE(fb.writePng((dir / "half.png").string()).ok());

  ArtLibrary art(dir.string());
  auto img = art.image("half.png");
  ASSERT_TRUE(img) << art.lastError();
  EXPECT_DOUBLE_EQ(img->width(), 20);
  EXPECT_DOUBLE_EQ(img->height(), 10);
  EXPECT_EQ(img->alphaAt(5, 5), 255);
  EXPECT_EQ(img->alphaAt(15, 5), 0);

  Stage shown(40, 10);
  shown.addChild(std::make_unique<Picture>(img))->setX(20);
  Framebuffer out(40, 10);
  Renderer().render(shown, out, {});
  // The picture starts at x 20, so x 25 is its column 5, in the orange half, and x 35 is its
  // column 15, where the black background shows through.
  EXPECT_EQ(at(out, 25, 5), (Px{255, 255, 128, 0}));
  EXPECT_EQ(at(out, 35, 5), (Px{255, 0, 0, 0}));
}

}  // namespace
}  // namespace rt::test
