/*
 * Draws small scenes into a pixel buffer and compares single pixels with values worked out by
 * hand. A test builds a tree of shapes and sprites on a stage, draws it through a view matrix,
 * changes a property and draws again, so that both the first drawing and any reuse of earlier work
 * are covered. Since one renderer serves successive draws within a test, a stale cached result
 * would show as a wrong pixel. Probe points are chosen so that a plausible mistake gives a
 * different colour.
 */
#include "runtime/render/Renderer.h"

#include <gmock/gmock.h>

#include "RenderTestSupport.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace rt::test {
namespace {

// The rectangle's coordinates are part of the drawing, not the shape's position, so a later setX
// or setRotation works from the local origin rather than from the rectangle's corner.
std::unique_ptr<Shape> rect(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
  auto s = std::make_unique<Shape>();
  s->graphics().beginFill(color, alpha);
  s->graphics().drawRect(x, y, w, h);
  return s;
}

// The press-feedback brightness of the click handling: a colour transform on the whole object.
ColorTransform brightness(double l) {
  ColorTransform c;
  // Negative values scale towards black, positive ones towards white. -0.3 gives multiplier 0.7
  // and offset 0, so 200 becomes 140; 0.5 gives multiplier 0.5 and offset 127.5, so 0 becomes
  // about 128 and white stays 255.
  double m = l < 0 ? 1 + l : 1 - l, o = l < 0 ? 0 : 255 * l;
  c.redMultiplier = c.greenMultiplier = c.blueMultiplier = m;
  c.redOffset = c.greenOffset = c.blueOffset = o;
  return c;
}

// Stage and buffer have the same size, so with the default matrix stage coordinates are pixel
// coordinates. The renderer lives as long as the scene, which lets a test draw repeatedly with
// whatever the renderer keeps between frames.
struct Scene {
  Stage stage{100, 100};
  Renderer renderer;
  Framebuffer fb{100, 100};
  void draw(const Matrix& m = {}) { renderer.render(stage, fb, m); }
};

TEST(Renderer, ColourTransformsMultiplyAndOffsetEachChannel) {
  struct Case {
    const char* what;
    uint32_t color;
    ColorTransform ct;
    Px expected;
  };
  ColorTransform offsets;
  // On the grey 0x64, which is 100, these give 150, 60 and 400, the last clamped to 255.
  offsets.redOffset = 50, offsets.greenOffset = -40, offsets.blueOffset = 300;
  ColorTransform halfRed;
  halfRed.redMultiplier = 0.5;
  const Case cases[] = {
      {"brightness -0.3 keeps 70 %", 0xC86432, brightness(-0.3), {255, 140, 70, 35}},
      {"brightness +0.5 moves half way to white", 0x0080FE, brightness(0.5), {255, 128, 192, 255}},
      {"brightness 0 is the identity", 0x123456, brightness(0), {255, 0x12, 0x34, 0x56}},
      {"offsets add and clamp", 0x646464, offsets, {255, 150, 60, 255}},
      {"a multiplier on one channel", 0xFFFFFF, halfRed, {255, 128, 255, 255}},
  };
  for (const Case& c : cases) {
    // A new scene for each case keeps anything cached for the previous colour out of the result.
    Scene s;
    Shape* sh = s.stage.addChild(rect(10, 10, 50, 50, c.color));
    sh->setColorTransform(c.ct);
    s.draw();
    Px got = at(s.fb, 30, 30);
    EXPECT_NEAR(got.r, c.expected.r, 1) << c.what << ": " << got;
    EXPECT_NEAR(got.g, c.expected.g, 1) << c.what << ": " << got;
    EXPECT_NEAR(got.b, c.expected.b, 1) << c.what << ": " << got;
    EXPECT_EQ(got.a, 255) << c.what;
  }
}

TEST(Renderer, DarkeningGivesExactBytesAndLeavesAlphaAlone) {
  Scene s;
  s.renderer.setBackground(0);  // transparent, so the pixels show the object's own alpha
  Shape* solid = s.stage.addChild(rect(0, 0, 40, 40, 0xC86432));
  Shape* translucent = s.stage.addChild(rect(50, 0, 40, 40, 0xC86432, 0.5));
  s.draw();
  // Kept as the reference for both later checks: the alpha must stay the same under darkening, and
  // the whole pixel must return once the transform is removed.
  Px plainHalf = at(s.fb, 70, 20);
  solid->setColorTransform(brightness(-0.3));
  translucent->setColorTransform(brightness(-0.3));
  s.draw();
  EXPECT_EQ(at(s.fb, 20, 20), (Px{255, 140, 70, 35}));
  Px darkHalf = at(s.fb, 70, 20);
  EXPECT_EQ(darkHalf.a, plainHalf.a) << "brightness never changes transparency";
  // Channels are premultiplied: red 200 at half alpha reads about 100, and darkening takes it to
  // about 70 while alpha stays put.
  EXPECT_NEAR(darkHalf.r, plainHalf.r * 0.7, 1) << darkHalf << " vs " << plainHalf;
  // Back to no transform: the drawing is the plain one again (nothing stale is reused).
  translucent->setColorTransform({});
  s.draw();
  EXPECT_EQ(at(s.fb, 70, 20), plainHalf);
}

TEST(Renderer, ParentColourTransformAppliesOverTheChildsOwn) {
  Scene s;
  auto holder = std::make_unique<Sprite>();
  // The child is black, so the order of the transforms shows: 0 + 200, then halved, gives 100.
  // With the parent's multiplier first it would be 0 * 0.5 + 200 = 200.
  holder->setColorTransform(brightness(-0.5));
  // addChild returns a plain pointer to the child that the container now owns, so it stays usable
  // after the container itself moves to the stage.
  Shape* child = holder->addChild(rect(0, 0, 50, 50, 0x000000));
  ColorTransform lift;
  lift.redOffset = 200;
  child->setColorTransform(lift);
  s.stage.addChild(std::move(holder));
  s.draw();
  EXPECT_NEAR(at(s.fb, 25, 25).r, 100, 1) << "the child's offset first, then the parent's darkening";
}

TEST(Renderer, AlphaFadesAndContainersFadeAsOnePicture) {
  Scene s;
  s.stage.addChild(rect(0, 0, 20, 20, 0xFFFFFF))->setAlpha(0.5);
  auto group = std::make_unique<Sprite>();
  group->addChild(rect(30, 0, 40, 40, 0xFFFFFF));
  group->addChild(rect(50, 0, 40, 40, 0xFFFFFF));  // overlaps the first from x 50 to 70
  group->setAlpha(0.5);
  s.stage.addChild(std::move(group));
  auto hidden = rect(0, 50, 20, 20, 0xFFFFFF);
  hidden->setAlpha(0);
  s.stage.addChild(std::move(hidden));
  s.draw();
  EXPECT_NEAR(at(s.fb, 10, 10).r, 128, 1);
  // Fading each child separately would give 128 in the single area but about 191 where both
  // overlap. Equal pixels show that the group is combined first and faded once.
  Px single = at(s.fb, 40, 20), overlap = at(s.fb, 60, 20);
  EXPECT_NEAR(single.r, 128, 1);
  EXPECT_EQ(overlap, single) << "overlapping children of a faded container do not add up";
  EXPECT_EQ(at(s.fb, 10, 60), (Px{255, 0, 0, 0})) << "alpha 0 draws nothing";
}

TEST(Renderer, HiddenObjectsDrawNothing) {
  Scene s;
  s.stage.addChild(rect(0, 0, 30, 30, 0xFF0000))->setVisible(false);
  auto parent = std::make_unique<Sprite>();
  parent->addChild(rect(40, 0, 30, 30, 0x00FF00));
  parent->setVisible(false);
  s.stage.addChild(std::move(parent));
  // The visible shape comes after both hidden ones, so skipping them must not end the drawing of
  // their siblings.
  s.stage.addChild(rect(0, 40, 30, 30, 0x0000FF));
  s.draw();
  EXPECT_EQ(at(s.fb, 15, 15), (Px{255, 0, 0, 0}));
  EXPECT_EQ(at(s.fb, 55, 15), (Px{255, 0, 0, 0})) << "a hidden parent hides its children";
  EXPECT_EQ(at(s.fb, 15, 55), (Px{255, 0, 0, 255}));
}

TEST(Renderer, MaskClipsToItsShapeAndIsNotDrawn) {
  Scene s;
  auto content = std::make_unique<Sprite>();
  content->addChild(rect(0, 0, 100, 100, 0x0000FF));
  Sprite* c = s.stage.addChild(std::move(content));
  auto window = std::make_unique<Shape>();
  window->graphics().beginFill(0xFF0000);
  window->graphics().drawEllipse(20, 20, 40, 40);
  // The ellipse's own box is x 20 to 60, so the shift puts it at x 30 to 70 with its centre at
  // (50, 40).
  window->setX(10);  // the mask clips where it stands itself
  // The mask is a stage child of its own, added after the content. Once it no longer masks, it is
  // therefore drawn on top of the content.
  c->setMask(s.stage.addChild(std::move(window)));
  s.draw();
  EXPECT_EQ(at(s.fb, 50, 40), (Px{255, 0, 0, 255})) << "inside the mask: the content";
  EXPECT_EQ(at(s.fb, 25, 40), (Px{255, 0, 0, 0})) << "inside the mask's box but outside its ellipse";
  EXPECT_EQ(at(s.fb, 90, 90), (Px{255, 0, 0, 0})) << "outside the mask";
  c->setMask(nullptr);
  s.draw();
  EXPECT_EQ(at(s.fb, 90, 90), (Px{255, 0, 0, 255})) << "no mask: all content";
  EXPECT_EQ(at(s.fb, 50, 40), (Px{255, 255, 0, 0})) << "the former mask is an ordinary drawing again";
}

TEST(Renderer, TransformsPlaceScaleAndRotate) {
  Scene s;
  auto holder = std::make_unique<Sprite>();
  holder->setPosition(10, 10);
  holder->setScale(2);
  holder->addChild(rect(0, 0, 10, 5, 0xFFFFFF));  // covers 10..30 x 10..20
  s.stage.addChild(std::move(holder));
  Shape* turned = s.stage.addChild(rect(0, 0, 30, 10, 0x00FF00));
  turned->setPosition(80, 40);
  turned->setRotation(90);  // covers x 70..80, y 40..70
  Shape* flat = s.stage.addChild(rect(0, 0, 10, 10, 0xFF0000));
  flat->setPosition(0, 80);
  flat->setScaleY(0);  // nothing to draw, and nothing breaks
  s.draw();
  // This is the last pixel inside the scaled rectangle, and the next probe at x 31 lies just
  // beyond its right edge at 30.
  EXPECT_EQ(at(s.fb, 29, 19).r, 255);
  EXPECT_EQ(at(s.fb, 31, 15).r, 0);
  EXPECT_EQ(at(s.fb, 75, 65).g, 255);
  // Without the rotation the shape would cover x 80 to 110 and y 40 to 50, which includes this
  // point.
  EXPECT_EQ(at(s.fb, 85, 45).g, 0);
  EXPECT_EQ(at(s.fb, 5, 80), (Px{255, 0, 0, 0}));
}

TEST(Renderer, FitStageLetterboxesAndTheSceneMayDrawOutsideTheStage) {
  // The smaller ratio decides: 1000 / 640 is larger than 960 / 960, so the scale is 1 and the
  // spare 360 pixels are split into 180 on each side.
  Matrix m = Renderer::fitStage(640, 960, 1000, 960);
  EXPECT_DOUBLE_EQ(m.a, 1);
  EXPECT_DOUBLE_EQ(m.tx, 180);
  EXPECT_DOUBLE_EQ(m.ty, 0);
  // Here the width decides: 320 / 640 is 0.5, the stage becomes 480 high, and (1000 - 480) / 2
  // leaves 260 above it.
  Matrix tall = Renderer::fitStage(640, 960, 320, 1000);
  EXPECT_DOUBLE_EQ(tall.d, 0.5);
  EXPECT_DOUBLE_EQ(tall.ty, 260);

  Stage stage(640, 960);
  stage.addChild(rect(0, 0, 640, 960, 0x0000FF));
  stage.addChild(rect(-100, 0, 100, 50, 0x00FF00));  // left of the stage, in the letterbox
  Renderer r;
  Framebuffer fb(1000, 960);
  r.render(stage, fb, m);
  // Columns 180 and 819 are the first and last of the stage, since 180 + 640 = 820.
  EXPECT_EQ(at(fb, 180, 500), (Px{255, 0, 0, 255}));
  EXPECT_EQ(at(fb, 819, 500), (Px{255, 0, 0, 255}));
  // The green shape lies at stage x -100 to 0, which the matrix moves to 80 to 180. Drawing must
  // not be clipped to the stage for it to appear.
  EXPECT_EQ(at(fb, 100, 25), (Px{255, 0, 255, 0}));
  EXPECT_EQ(at(fb, 100, 500), (Px{255, 0, 0, 0}));
  EXPECT_EQ(at(fb, 900, 500), (Px{255, 0, 0, 0}));
}

TEST(Renderer, ShapesFillOutlineAndKeepTheirCurves) {
  Scene s;
  auto sh = std::make_unique<Shape>();
  // The line is centred on the path, so at the top of the ellipse it covers y 8 to 12, half of it
  // outside the shape.
  sh->graphics().lineStyle(4, 0xFF0000);
  sh->graphics().beginFill(0x0000FF);
  sh->graphics().drawEllipse(10, 10, 80, 40);
  sh->graphics().lineStyle(0);
  sh->graphics().beginFill(0x00FF00);
  sh->graphics().drawRoundRect(10, 60, 80, 30, 12);
  Shape* shape = s.stage.addChild(std::move(sh));
  s.draw();
  EXPECT_EQ(at(s.fb, 50, 30), (Px{255, 0, 0, 255})) << "ellipse fill";
  EXPECT_EQ(at(s.fb, 50, 10), (Px{255, 255, 0, 0})) << "outline on the edge";
  EXPECT_EQ(at(s.fb, 12, 12), (Px{255, 0, 0, 0})) << "an ellipse's corner is empty";
  EXPECT_EQ(at(s.fb, 11, 61), (Px{255, 0, 0, 0})) << "a rounded corner is empty";
  EXPECT_EQ(at(s.fb, 15, 75), (Px{255, 0, 255, 0}));
  // Moved by half a pixel and by whole pixels: the drawing follows (rasters are per position).
  shape->setX(0.5);
  s.draw();
  // The right edge moves from 90 to 90.5, so this pixel is half covered and green should be near
  // 128. Rounding the position to whole pixels would give 0 or full green.
  Px edge = at(s.fb, 90, 75);
  EXPECT_GT(edge.g, 60);
  EXPECT_LT(edge.g, 200) << "half covered: " << edge;
  // The round rectangle now spans x -20 to 60: 15 is still inside it, 70 no longer is.
  shape->setX(-30);
  s.draw();
  EXPECT_EQ(at(s.fb, 15, 75), (Px{255, 0, 255, 0}));
  EXPECT_EQ(at(s.fb, 70, 75), (Px{255, 0, 0, 0}));
  // Colour transforms reach cached drawings, and a cached raster never shows a stale colour.
  shape->setX(0);
  shape->setColorTransform(brightness(-0.3));
  s.draw();
  // 255 * 0.7 is 178.5, which rounds to 179.
  EXPECT_EQ(at(s.fb, 50, 30), (Px{255, 0, 0, 179}));
  shape->setColorTransform({});
  s.draw();
  EXPECT_EQ(at(s.fb, 50, 30), (Px{255, 0, 0, 255}));
  // A faded shape fades its fill and outline together: the inner half of the outline shows
  // the outline, not the outline over the fill.
  shape->setX(0);
  shape->setAlpha(0.5);
  s.draw();
  // At y 11 the outline lies over the fill. Fading them one after the other would leave about 64
  // of blue here.
  Px inner = at(s.fb, 50, 11);
  EXPECT_NEAR(inner.r, 128, 2) << inner;
  EXPECT_LE(inner.b, 2) << inner;
}

TEST(Renderer, UnchangedFramesAreNotDrawnAgain) {
  Scene s;
  Shape* box = s.stage.addChild(rect(0, 0, 10, 10, 0xFFFFFF));
  EXPECT_TRUE(s.renderer.renderIfChanged(s.stage, s.fb, {}));
  s.fb.fill(0xFF123456);  // anything drawn would overwrite this
  EXPECT_FALSE(s.renderer.renderIfChanged(s.stage, s.fb, {}));
  EXPECT_EQ(s.fb.pixel(50, 50), 0xFF123456u);
  box->setX(box->x());  // setting the same value changes nothing
  EXPECT_FALSE(s.renderer.renderIfChanged(s.stage, s.fb, {}));
  box->setX(5);
  EXPECT_TRUE(s.renderer.renderIfChanged(s.stage, s.fb, {}));
  // The box now covers x 5 to 15, so x 12 is lit only if the new position was drawn.
  EXPECT_EQ(at(s.fb, 12, 5).r, 255);
  EXPECT_TRUE(s.renderer.renderIfChanged(s.stage, s.fb, Matrix{2, 0, 0, 2, 0, 0})) << "a new matrix draws";
  EXPECT_FALSE(s.renderer.renderIfChanged(s.stage, s.fb, Matrix{2, 0, 0, 2, 0, 0}));
  // Scene and matrix are the same as in the last call, so only the invalidation can cause this
  // drawing.
  s.renderer.invalidate();
  EXPECT_TRUE(s.renderer.renderIfChanged(s.stage, s.fb, Matrix{2, 0, 0, 2, 0, 0}));
}

TEST(Renderer, ASubtreeDrawsWhereItStands) {
  Stage stage(100, 100);
  auto holder = std::make_unique<Sprite>();
  holder->setPosition(40, 40);
  holder->setAlpha(0.1);  // ancestors' alpha is not applied to a subtree drawn on its own
  Shape* inner = holder->addChild(rect(0, 0, 10, 10, 0xFFFFFF));
  stage.addChild(std::move(holder));
  stage.addChild(rect(0, 0, 20, 20, 0xFF0000));
  Renderer r;
  Framebuffer fb(100, 100);
  // The shape keeps the position it gets from its ancestors, 40, 40, but neither their alpha nor
  // its siblings on the stage take part.
  r.render(*inner, fb, {});
  EXPECT_EQ(at(fb, 45, 45), (Px{255, 255, 255, 255}));
  EXPECT_EQ(at(fb, 10, 10), (Px{255, 0, 0, 0})) << "only the subtree is drawn";
}

TEST(Framebuffer, PixelsOutsideReadAsZeroAndPngNeedsAPlaceToGo) {
  Framebuffer fb(4, 3);
  fb.fill(0xFF00FF00);
  EXPECT_EQ(fb.pixel(3, 2), 0xFF00FF00u);
  // Column 4 is one past the last in a buffer 4 wide. Reads outside give 0 instead of touching
  // memory beyond the row.
  EXPECT_EQ(fb.pixel(4, 0), 0u);
  EXPECT_EQ(fb.pixel(-1, 0), 0u);
  // The stride is in bytes: 4 pixels of 4 bytes each.
  EXPECT_EQ(fb.stride(), 16);
  Status s = fb.writePng("/nonexistent-dir/shot.png");
  EXPECT_FALSE(s.ok());
  EXPECT_THAT(s.message(), ::testing::HasSubstr("/nonexistent-dir/shot.png"));
  // A buffer without pixels is refused as well, whatever the path.
  EXPECT_FALSE(Framebuffer().writePng("/tmp/x.png").ok());
}

}  // namespace
}  // namespace rt::test
