// Drawing only what changed: a scripted run repainted region by region must give, frame after
// frame, exactly the pixels of a whole repaint; a frame in which nothing changed draws nothing.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/ArtLibrary.h"
#include "runtime/render/Renderer.h"

namespace rt::test {
namespace {

// The rectangle is drawn at (x, y) inside the shape, whose own position stays at 0. A later setX
// therefore shifts the drawing: the panel's second box, drawn from x 40, starts at 130 after
// setX(90).
std::unique_ptr<Shape> box(double x, double y, double w, double h, uint32_t color, double alpha = 1) {
  auto s = std::make_unique<Shape>();
  s->graphics().beginFill(color, alpha);
  s->graphics().drawRect(x, y, w, h);
  return s;
}

// Adds the regions up one by one, so pixels covered by two regions would count twice.
long long areaOf(const std::vector<PixelRect>& rs) {
  long long n = 0;
  for (const PixelRect& r : rs) n += r.area();
  return n;
}

// A small stage with one of each kind of drawing: shapes, a fading container, a picture, text.
struct World {
  // Members are destroyed in reverse order, so the stage and its pictures go before the library
  // they came from, and loose goes while the stage still exists. The plain pointers own nothing;
  // they point to objects held by the stage.
  ArtLibrary art{QM_RENDER_FIXTURES};
  Stage stage{200, 300};
  Sprite* panel = nullptr;  // two overlapping children: fades as one picture
  Sprite* holder = nullptr;
  Shape* mover = nullptr;
  Shape* round = nullptr;
  Picture* ring = nullptr;
  TextField* text = nullptr;
  std::unique_ptr<Shape> loose;  // owned here, shown on the stage without ownership

  World() {
    stage.addChild(box(0, 0, 200, 300, 0x203040));
    panel = stage.addChild(std::make_unique<Sprite>());
    panel->setPosition(20, 20);
    panel->addChild(box(0, 0, 80, 60, 0xC04020));
    // Overlaps the first box from (40, 30) to (80, 60). If each child faded by itself, the lower
    // box would show through there, so a wrong fade changes these pixels.
    panel->addChild(box(40, 30, 80, 60, 0x20C040));
    holder = stage.addChild(std::make_unique<Sprite>());
    holder->setPosition(100, 150);
    mover = stage.addChild(box(0, 0, 12, 12, 0xFFFF00));
    // Fractions of a pixel give antialiased edges, which reach one pixel further than the rounded
    // size and must be covered by the repainted region.
    mover->setPosition(10.5, 200.25);
    round = stage.addChild(std::make_unique<Shape>());
    round->graphics().beginFill(0x8080FF);
    round->graphics().lineStyle(3, 0xFFFFFF);
    round->graphics().drawRoundRect(130, 20, 50, 40, 10);
    auto pic = std::make_unique<Picture>(art.image("ring.svg"));
    ring = stage.addChild(std::move(pic));
    ring->setPosition(60.3, 230.7);
    TextFieldDef def;
    def.width = 180;
    def.height = 60;
    def.size = 16;
    def.color = 0xFFFFFF;
    def.multiline = true;
    def.wordWrap = true;
    text = stage.addChild(std::make_unique<TextField>(def));
    text->setPosition(10, 100);
    loose = box(0, 0, 20, 20, 0x00FFFF);
    loose->setPosition(150, 250);
    stage.addChild(loose.get());
  }
};

// One named change to the world. The name appears in the failure message, and the change acts on
// whatever the earlier steps left behind.
struct Step {
  const char* what;
  std::function<void(World&)> change;
};

// One step after another, each followed by a repaint of the changed regions into a framebuffer
// that keeps its pixels, compared with a whole repaint by a renderer of its own.
void expectSameAsWholeRepaints(const std::vector<Step>& steps, int width, int height, int stridePad,
                               long long& partialArea, int& partialFrames) {
  World w;
  Matrix toPixels = Renderer::fitStage(200, 300, width, height);
  // The incremental target views padded rows, as a window surface's may be.
  int strideWords = width + stridePad;
  // The fill makes a pixel that was never drawn differ from the whole repaint. Each row takes
  // strideWords words, and only the first width of them are compared.
  std::vector<uint32_t> memory(size_t(strideWords) * size_t(height), 0xDEADBEEF);
  Framebuffer incremental = Framebuffer::view(memory.data(), width, height, strideWords * 4);
  Framebuffer whole(width, height);
  // The incremental renderer works from one frame to the next, so the whole repaints go through a
  // second one and cannot disturb what it remembers.
  Renderer damageRenderer, wholeRenderer;
  std::vector<PixelRect> drawn;
  damageRenderer.renderChanges(w.stage, incremental, toPixels, drawn);
  ASSERT_EQ(drawn.size(), 1u) << "the first frame is whole";
  for (const Step& s : steps) {
    s.change(w);
    damageRenderer.renderChanges(w.stage, incremental, toPixels, drawn);
    wholeRenderer.render(w.stage, whole, toPixels);
    // A frame that draws nothing has area 0 and counts as partial too. The totals go back to the
    // caller, which judges them over the whole run.
    if (areaOf(drawn) < 1LL * width * height) {
      partialArea += areaOf(drawn);
      ++partialFrames;
    }
    int wrong = 0, firstX = -1, firstY = -1;
    // The count rises only for differing pixels, and the first of them in row order is kept for
    // the message.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (incremental.pixel(x, y) != whole.pixel(x, y) && wrong++ == 0) firstX = x, firstY = y;
    // The message is built only on failure, so the pixel lookups in it never see the starting
    // value of -1.
    ASSERT_EQ(wrong, 0) << s.what << " at " << width << "x" << height << ": first difference at (" << firstX << ","
                        << firstY << "), " << at(incremental, firstX, firstY) << " instead of "
                        << at(whole, firstX, firstY);
    flushDeferredDeletes();  // as the runtime does at the end of a tick
  }
}

TEST(Damage, RegionRepaintsGiveTheSamePixelsAsWholeRepaintsThroughAScriptedRun) {
  // The steps share one world, so their order is part of the test. The shape in loose no longer
  // exists after its reset, and holder goes with mover inside it, so steps added later must not
  // touch them.
  std::vector<Step> steps = {
      {"a shape moves by a fraction of a pixel", [](World& w) { w.mover->setX(w.mover->x() + 7.3); }},
      {"a shape moves far", [](World& w) { w.mover->setPosition(170.6, 60.1); }},
      {"a container fades as one picture", [](World& w) { w.panel->setAlpha(0.5); }},
      {"the faded container moves", [](World& w) { w.panel->setPosition(24.5, 26); }},
      {"a child of the faded container moves out of it", [](World& w) { w.panel->getChildAt(1)->setX(90); }},
      {"a shape hides", [](World& w) { w.round->setVisible(false); }},
      {"a hidden shape changes where it stands", [](World& w) { w.round->setY(40); }},
      {"the shape shows again", [](World& w) { w.round->setVisible(true); }},
      {"a picture turns and scales",
       [](World& w) {
         // Turning enlarges the upright box around the picture, so the new region is not just the
         // old one scaled by 1.3.
         w.ring->setRotation(15);
         w.ring->setScale(1.3);
       }},
      {"text is typed", [](World& w) { w.text->setText("雨"); }},
      {"more text is typed", [](World& w) { w.text->appendText("下了整整一夜。"); }},
      {"text wraps to a second line", [](World& w) { w.text->appendText("第二行的字一直写到这里才停下来。"); }},
      {"a small shape passes over part of the text", [](World& w) { w.loose->setPosition(60.5, 108.25); }},
      {"and on", [](World& w) { w.loose->setPosition(64.75, 131.5); }},
      {"text is replaced by shorter text", [](World& w) { w.text->setText("短"); }},
      {"a shape moves into another container (re-parented)", [](World& w) { w.holder->addChild(w.mover); }},
      {"that container moves and scales",
       [](World& w) {
         // The mover is now a child of holder. Its own values do not change here, yet it must be
         // erased at its old place and drawn at the new one.
         w.holder->setPosition(60, 120);
         w.holder->setScale(1.5);
       }},
      {"the moved child changes inside the moved container", [](World& w) { w.mover->setX(-10); }},
      {"a colour transform on a container",
       [](World& w) {
         // On the panel's first box, 0xC04020, red 192 becomes about 77 and blue 32 becomes 112.
         // The panel also still has the alpha of 0.5 from an earlier step.
         ColorTransform c;
         c.redMultiplier = 0.4;
         c.blueOffset = 80;
         w.panel->setColorTransform(c);
       }},
      {"a child is raised to the top", [](World& w) { w.stage.addChild(w.panel); }},
      {"a drawing is cleared and drawn again elsewhere",
       [](World& w) {
         // The shape still stands at y 40 from the step made while it was hidden, so an ellipse
         // drawn from y 250 to 280 lands at 290 to 320 and crosses the stage's bottom edge at 300.
         w.round->graphics().clear();
         w.round->graphics().beginFill(0xFF00FF);
         w.round->graphics().drawEllipse(20, 250, 40, 30);
       }},
      {"a container is hidden while its child moves, then shown",
       [](World& w) {
         // The move happens out of sight, so the next step must show the child at its new place
         // and leave no trace at the old one.
         w.holder->setVisible(false);
         w.mover->setY(-20);
       }},
      {"shown again", [](World& w) { w.holder->setVisible(true); }},
      {"a container scales to nothing", [](World& w) { w.holder->setScale(0); }},
      {"and back", [](World& w) { w.holder->setScale(1); }},
      {"a child is removed", [](World& w) { w.panel->removeChildAt(0); }},
      {"an object shown without ownership is destroyed while on the stage", [](World& w) { w.loose.reset(); }},
      {"a new child is added inside a moved container",
       [](World& w) { w.holder->addChild(box(-30, -30, 25, 25, 0xFFFFFF, 0.7)); }},
      {"a vector mask clips a container",
       [](World& w) {
         Shape* m = w.stage.addChild(box(0, 0, 60, 60, 0));
         // The two following steps find the mask by this name, since the world keeps no pointer to
         // it.
         m->setName("mask");
         m->setPosition(30, 30);
         w.panel->setMask(m);
       }},
      {"the mask moves", [](World& w) { w.stage.getChildByName("mask")->setX(50); }},
      {"the mask is removed", [](World& w) { w.stage.removeChild(w.stage.getChildByName("mask")); }},
      {"a whole subtree is removed", [](World& w) { w.stage.removeChild(w.holder); }},
      {"several things change at once",
       [](World& w) {
         // Three objects change before one repaint, so the regions of all of them must be gathered
         // in the same frame.
         w.ring->setAlpha(0.3);
         w.text->setX(30);
         w.panel->setRotation(-10);
       }},
  };
  struct Size {
    int width, height, stridePad;
  };
  // The sizes draw the stage at its own scale, at one whose width and height ratios differ (1.735
  // and 1.6), and at 0.75. The last two also have padded rows.
  for (Size size : {Size{200, 300, 0}, Size{347, 480, 5}, Size{150, 225, 3}}) {
    long long area = 0;
    int frames = 0;
    expectSameAsWholeRepaints(steps, size.width, size.height, size.stridePad, area, frames);
    // A fatal failure returns only from the helper, so without this check the loop would go on to
    // the next size.
    if (HasFatalFailure()) return;
    // Identical pixels prove nothing if every frame were whole: most steps must repaint a part.
    EXPECT_GE(frames, int(steps.size()) * 2 / 3) << "frames repainted in part at " << size.width;
    // The limit is on the average: at 200 x 300 a partly repainted frame must stay below 20000 of
    // the 60000 pixels.
    EXPECT_LT(area, 1LL * frames * size.width * size.height / 3) << "regions stay small at " << size.width;
  }
}

// A picture drawn off its raster's scale (a zoomed background, a turned card) under text being typed:
// each step repaints around the text only, never the whole picture, with the pixels of a whole repaint.
TEST(Damage, TypingOverATurnedOrScaledPictureRepaintsAroundTheTextOnly) {
  struct Case {
    const char* what;
    // Scale, rotation and position go to the container, pictureScale to the picture inside it, and
    // the two scales multiply. In the first case 1.18 x 2.5 is 2.95, so the 100 x 80 ring covers
    // 295 x 236.
    double scale, rotation, x, y, pictureScale;
    int width, height;  // of the framebuffer, for the 200 x 300 stage
  } cases[] = {
      {"zoomed a little past its raster", 1.18, 0, -10.4, 20.3, 2.5, 200, 300},
      {"zoomed, at a window scale that is not whole", 1.315, 0, 3.25, -7.5, 2.5, 347, 520},
      {"turned", 1, 12, 30.5, 40.25, 2.5, 200, 300},
      {"zoomed past the largest raster", 6.3, 0, -140.5, -60.75, 1, 200, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArtLibrary art{QM_RENDER_FIXTURES};
    Stage stage{200, 300};
    stage.addChild(box(0, 0, 200, 300, 0x203040));
    Sprite* back = stage.addChild(std::make_unique<Sprite>());
    back->setPosition(c.x, c.y);
    back->setScale(c.scale);
    back->setRotation(c.rotation);
    Picture* pic = back->addChild(std::make_unique<Picture>(art.image("ring.svg")));
    pic->setScale(c.pictureScale);  // most of the stage
    TextFieldDef def;
    def.width = 150;
    def.height = 40;
    def.size = 14;
    def.color = 0xFFFFFF;
    TextField* text = stage.addChild(std::make_unique<TextField>(def));
    text->setPosition(60, 130);

    // In the second case this matrix adds a scale of its own, so the picture's final scale is the
    // product of three.
    Matrix toPixels = Renderer::fitStage(200, 300, c.width, c.height);
    Framebuffer incremental(c.width, c.height), wholeFb(c.width, c.height);
    Renderer damageRenderer, wholeRenderer;
    std::vector<PixelRect> drawn;
    damageRenderer.renderChanges(stage, incremental, toPixels, drawn);
    const Rect picturePixels = toPixels.applyToRect(pic->getBounds(&stage));
    // Guards the check on typing, whose limit is a share of the picture's area and would mean
    // little for a small picture.
    ASSERT_GT(picturePixels.width * picturePixels.height, 0.4 * c.width * c.height) << "the picture covers much";
    // Five full-width characters of size 14 take about 70 of the field's 150 units, so the text
    // stays on one line and only its end changes.
    for (const char* typed : {"雨", "下", "了", "整", "夜"}) {
      text->appendText(typed);
      damageRenderer.renderChanges(stage, incremental, toPixels, drawn);
      wholeRenderer.render(stage, wholeFb, toPixels);
      // In the first case the picture is 295 x 236, or 69620 pixels, so each character may repaint
      // fewer than about 8700.
      EXPECT_LT(areaOf(drawn), picturePixels.width * picturePixels.height / 8) << "after " << typed;
      int wrong = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) wrong += incremental.pixel(x, y) != wholeFb.pixel(x, y);
      ASSERT_EQ(wrong, 0) << "pixels differ after " << typed;
    }
    // Moved by a fraction of a pixel and by a whole one, as the stage shakes: still the same pixels.
    for (double dx : {0.5, 1.0, -3.0}) {
      // The moves add up: from -10.4 the container goes to -9.9, -8.9 and -11.9. The picture
      // itself changes here, so only the pixels are checked, not the size of the regions.
      back->setX(back->x() + dx);
      damageRenderer.renderChanges(stage, incremental, toPixels, drawn);
      wholeRenderer.render(stage, wholeFb, toPixels);
      int wrong = 0;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) wrong += incremental.pixel(x, y) != wholeFb.pixel(x, y);
      ASSERT_EQ(wrong, 0) << "pixels differ after a move by " << dx;
    }
  }
}

// The mark that waits in a dialogue box's corner fades and bobs every frame: it repaints around
// itself, not the whole box of text, as long as it stays clear of the glyphs.
TEST(Damage, AMarkAnimatingInAnEmptyCornerOfATextFieldRepaintsAroundItselfOnly) {
  Stage stage{200, 300};
  stage.addChild(box(0, 0, 200, 300, 0x203040));
  TextFieldDef def;
  def.width = 180;
  def.height = 100;
  def.size = 16;
  def.color = 0xFFFFFF;
  def.multiline = true;
  def.wordWrap = true;
  TextField* text = stage.addChild(std::make_unique<TextField>(def));
  text->setPosition(10, 150);
  // Eight characters of size 16 take about 128 of the 180 units of width, so the text fills a
  // single line at the top of the field.
  text->setText("雨下了整整一夜。");
  Shape* mark = stage.addChild(box(0, 0, 8, 8, 0xE0C080));
  // Inside the field, which spans (10, 150) to (190, 250), but far below that one line of text.
  mark->setPosition(175, 235);
  Framebuffer incremental(200, 300), wholeFb(200, 300);
  Renderer damageRenderer, wholeRenderer;
  std::vector<PixelRect> drawn;
  damageRenderer.renderChanges(stage, incremental, {}, drawn);
  for (int frame = 1; frame <= 6; ++frame) {
    // Alpha runs from 0.5 in frame 1 to 1 in frame 6, while y goes from 234.6 to 232.6, so each
    // frame changes both the look and the place.
    mark->setAlpha(0.4 + 0.1 * frame);
    mark->setY(235 - 0.4 * frame);
    damageRenderer.renderChanges(stage, incremental, {}, drawn);
    wholeRenderer.render(stage, wholeFb, {});
    // An eighth of the field is 2250 pixels. The mark is 8 x 8, which leaves ample room for its
    // old and new places with margins, but none for repainting the whole field.
    EXPECT_LT(areaOf(drawn), 180 * 100 / 8) << "frame " << frame;
    int wrong = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 200; ++x) wrong += incremental.pixel(x, y) != wholeFb.pixel(x, y);
    ASSERT_EQ(wrong, 0) << "frame " << frame;
  }
  // Over the glyphs it still repaints the text whole, and the pixels still match.
  mark->setPosition(20, 155);
  // The mark now lies on the first line of text. Only the pixels are compared here, as a larger
  // region is expected.
  damageRenderer.renderChanges(stage, incremental, {}, drawn);
  wholeRenderer.render(stage, wholeFb, {});
  int wrong = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 200; ++x) wrong += incremental.pixel(x, y) != wholeFb.pixel(x, y);
  EXPECT_EQ(wrong, 0);
}

TEST(Damage, AFrameInWhichNothingChangedDrawsNothing) {
  World w;
  Framebuffer fb(200, 300);
  Renderer renderer;
  std::vector<PixelRect> drawn;
  renderer.renderChanges(w.stage, fb, {}, drawn);
  // Written behind the renderer's back, so it still believes the framebuffer holds the last frame.
  // A colour that the stage does not contain makes any redrawing visible.
  fb.fill(0xFF123456);  // anything drawn from now on would show
  const std::pair<const char*, std::function<void()>> unchanged[] = {
      {"no change at all", [] {}},
      {"setters given the values already there",
       [&] {
         // Each setter gets the value the object already has, so a setter that reported a change
         // without comparing would fail here.
         w.mover->setPosition(w.mover->x(), w.mover->y());
         w.panel->setAlpha(1);
         w.round->setVisible(true);
         w.ring->setColorTransform({});
       }},
      {"a change to an object off the stage",
       [&] {
         // The shape never joins the stage and is destroyed at the end of the call, so neither its
         // change nor its end may mark a region.
         auto off = box(0, 0, 10, 10, 0xFFFFFF);
         off->setX(5);
       }},
  };
  for (const auto& [what, fn] : unchanged) {
    fn();
    renderer.renderChanges(w.stage, fb, {}, drawn);
    // The list still held the first frame's region before the loop, so this also proves that an
    // idle frame empties it.
    EXPECT_TRUE(drawn.empty()) << what;
    EXPECT_EQ(fb.pixel(100, 150), 0xFF123456u) << what;
  }
  EXPECT_TRUE(w.stage.damage().idle());
}

TEST(Damage, ASmallChangeRepaintsOnlyAroundItAndTheDebugSwitchRepaintsEverything) {
  World w;
  Framebuffer fb(200, 300);
  Renderer renderer;
  std::vector<PixelRect> drawn;
  renderer.renderChanges(w.stage, fb, {}, drawn);
  w.mover->setX(w.mover->x() + 3);  // 12 x 12 moving 3 pixels: 15 x 12 plus the margins
  renderer.renderChanges(w.stage, fb, {}, drawn);
  ASSERT_EQ(drawn.size(), 1u) << "the old and new places overlap: one region";
  // The box goes from x 10.5 to 13.5 and so covers 10.5 to 25.5 over both places. The region must
  // therefore start at pixel 10 or up to 3 pixels before it.
  EXPECT_THAT(drawn[0].x, ::testing::AllOf(::testing::Ge(10 - 3), ::testing::Le(10)));
  // At most 15 + 6 = 21 columns. The fractional edges already touch 16 of them, 10 to 25, so part
  // of the margin goes to rounding.
  EXPECT_LE(drawn[0].width, 15 + 2 * 3);
  EXPECT_LE(drawn[0].height, 12 + 2 * 3);

  w.mover->setX(w.mover->x() + 100);  // far apart: two small regions, not one long one
  renderer.renderChanges(w.stage, fb, {}, drawn);
  EXPECT_EQ(drawn.size(), 2u);

  renderer.setFullRepaint(true);
  // A move by one pixel would normally repaint a small region; with the switch on, the same change
  // gives the whole framebuffer.
  w.mover->setX(w.mover->x() + 1);
  renderer.renderChanges(w.stage, fb, {}, drawn);
  EXPECT_THAT(drawn, ::testing::ElementsAre(PixelRect{0, 0, 200, 300}));
  renderer.setFullRepaint(false);
  // The whole repaint before this brought every pixel up to date, so turning the switch off leaves
  // nothing to catch up on.
  renderer.renderChanges(w.stage, fb, {}, drawn);
  EXPECT_TRUE(drawn.empty()) << "the switch does not make idle frames draw";

  // The matrix shifts the stage one pixel to the right. No object has changed, but the pixels
  // already drawn are now out of place.
  renderer.renderChanges(w.stage, fb, Matrix{1, 0, 0, 1, 1, 0}, drawn);
  EXPECT_THAT(drawn, ::testing::ElementsAre(PixelRect{0, 0, 200, 300})) << "a new matrix repaints everything";
}

}  // namespace
}  // namespace rt::test
