/*
 * Measures text fields and compares the figures with the pixels that are really drawn. A field
 * starts from a definition, takes plain or HTML text and format runs, and asks the text engine for
 * a layout when something is measured; lines, widths, box size and drawing all follow from that
 * layout. Character indexes count whole characters, not bytes, and ranges exclude their end. Tests
 * that draw hand their field over to a stage, so they measure it first.
 */
#include "runtime/display/TextField.h"

#include <gmock/gmock.h>

#include "RenderTestSupport.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Utf8.h"
#include "runtime/render/Renderer.h"

namespace rt::test {
namespace {

// White text on the black default background lets a colour change or transform show directly in
// the channels.
TextFieldDef field(double w, double h, double size, bool wrap = false) {
  TextFieldDef d;
  d.width = w;
  d.height = h;
  d.size = size;
  d.color = 0xFFFFFF;
  d.multiline = true;
  d.wordWrap = wrap;
  return d;
}

// Draws one field on black and returns the frame.
Framebuffer drawn(std::unique_ptr<TextField> tf, int w = 640, int h = 480) {
  // The stage takes the field and destroys it on return, so pointers and references to the field
  // end with this call. The returned frame is independent of both.
  Stage stage(w, h);
  stage.addChild(std::move(tf));
  Framebuffer fb(w, h);
  Renderer().render(stage, fb, {});
  return fb;
}

// Counts layouts, to see that measuring reuses them.
class CountingEngine : public TextEngine {
 public:
  // The real engine does the work, so the measures stay genuine while each request for a layout is
  // counted.
  std::unique_ptr<TextLayout> layout(const TextLayoutInput& in) override {
    ++layouts;
    return inner->layout(in);
  }
  std::unique_ptr<TextEngine> inner = createDefaultTextEngine();
  int layouts = 0;
};

TEST(TextField, FullWidthCharactersMeasureOneEmEachAndAddUp) {
  TextField tf(field(400, 60, 24));
  tf.setText("国");
  // A full-width character is as wide as the font size, here 24, so five of them give exactly 120
  // with no spacing added.
  EXPECT_NEAR(tf.textWidth(), 24, 0.01);
  tf.setText("国国国国国");
  EXPECT_NEAR(tf.textWidth(), 120, 0.01);
  // Measured after every character, as the typewriter does: widths never shrink.
  std::string text = "调查开始了，Quillmere 的夜晚。";
  double last = 0;
  for (size_t n = 1; n <= Utf8::length(text); ++n) {
    // offsetOf turns a number of characters into a byte offset, so the prefix does not cut a
    // multi-byte character in half.
    tf.setText(text.substr(0, Utf8::offsetOf(text, n)));
    EXPECT_GE(tf.textWidth(), last) << n;
    last = tf.textWidth();
  }
  EXPECT_EQ(tf.numLines(), 1);
}

TEST(TextField, MeasuringReusesTheLayoutUntilSomethingChanges) {
  CountingEngine engine;
  // The scope makes the counting engine the current one before the field exists. Destruction runs
  // in reverse order: the field goes first, then the scope, then the engine.
  TextEngine::Scope scope(engine);
  TextField tf(field(300, 100, 20));
  tf.setText("第一行\n第二行");
  tf.textWidth();
  tf.textHeight();
  tf.numLines();
  tf.lineMetrics(1);
  tf.contentBounds();
  // Five different measures share one layout, and setting the text did not cost a second one.
  EXPECT_EQ(engine.layouts, 1);
  tf.setText("第一行\n第二行");  // the same text
  // White is already the field's colour, so this format changes nothing and the layout stays
  // valid.
  tf.setTextFormat(TextFormat{.color = 0xFFFFFF});
  tf.textWidth();
  EXPECT_EQ(engine.layouts, 1);
  tf.setText("第一行");
  tf.textWidth();
  tf.numLines();
  EXPECT_EQ(engine.layouts, 2);
  // A size on one character changes the widths, so the next measure needs a third layout.
  tf.setTextFormat(TextFormat{.size = 30}, 0, 1);
  EXPECT_EQ(tf.numLines(), 1);
  EXPECT_EQ(engine.layouts, 3);
}

TEST(TextField, LinesStackByHeightAndLeading) {
  TextFieldDef d = field(300, 400, 24);
  d.leading = 6;
  TextField tf(d);
  tf.setText("あ");
  double one = tf.textHeight();
  EXPECT_GT(one, 24);
  tf.setText("あ\nあ\nあ");
  ASSERT_EQ(tf.numLines(), 3);
  // Leading counts only between lines: three lines have two gaps of 6. That is also why the last
  // line reports a leading of 0.
  EXPECT_NEAR(tf.textHeight(), 3 * one + 2 * 6, 0.01);
  for (int i = 0; i < 3; ++i) {
    TextLineMetrics m = tf.lineMetrics(i);
    EXPECT_NEAR(m.y, TextField::kGutter + i * (one + 6), 0.01) << i;
    EXPECT_NEAR(m.height, one, 0.01);
    EXPECT_NEAR(m.ascent + m.descent, m.height, 1e-9);
    // Each line holds one character plus a break, so lines begin at 0, 2 and 4. Counted in bytes
    // they would begin at 0, 4 and 8.
    EXPECT_EQ(m.begin, size_t(2 * i));
    EXPECT_EQ(m.length, 1u);
    EXPECT_EQ(tf.lineText(i), "あ");
  }
  EXPECT_EQ(tf.lineMetrics(2).leading, 0);
  EXPECT_THROW(tf.lineMetrics(3), ProgrammingError);
  // Line breaks of every kind are one break.
  tf.setText("a\r\nb\rc\nd");
  EXPECT_EQ(tf.text(), "a\nb\nc\nd");
  EXPECT_EQ(tf.numLines(), 4);
}

TEST(TextField, ASingleLineFieldDoesNotBreakLines) {
  TextFieldDef d = field(300, 40, 20);
  d.multiline = false;
  TextField tf(d);
  tf.setText("一\n二");
  EXPECT_EQ(tf.numLines(), 1);
  EXPECT_EQ(tf.text(), "一\n二") << "the text keeps its break";
}

TEST(TextField, RunsOfSizeRaiseTheirLine) {
  TextField tf(field(500, 200, 20));
  tf.setText("小字\n小字");
  double plain = tf.lineMetrics(0).height;
  // Only the first character grows, yet its whole line gets taller, while the second line keeps
  // its height.
  tf.setTextFormat(TextFormat{.size = 40}, 0, 1);
  EXPECT_GT(tf.lineMetrics(0).height, plain * 1.8);
  EXPECT_NEAR(tf.lineMetrics(1).height, plain, 0.01);
  EXPECT_NEAR(tf.textWidth(), 40 + 20, 0.01);
  // A range reports a value only where all its characters agree: the sizes 40 and 20 leave the
  // size unset, the common colour is returned.
  TextFormat got = tf.getTextFormat(0, 2);
  EXPECT_FALSE(got.size.has_value()) << "mixed sizes";
  EXPECT_EQ(got.color, 0xFFFFFFu);
  EXPECT_EQ(tf.getTextFormat(0).size, 40);
  EXPECT_EQ(tf.getTextFormat(1).size, 20);
  // The text has five characters including the break, so an end of 9 is out of range, and so is
  // index 5, one past the last.
  EXPECT_THROW(tf.setTextFormat(TextFormat{.size = 10}, 2, 9), ProgrammingError);
  EXPECT_THROW(tf.setTextFormat(TextFormat{.size = 10}, 5), ProgrammingError);
}

TEST(TextField, CjkTextWrapsInsideTheField) {
  auto tf = std::make_unique<TextField>(field(200, 400, 20, true));
  std::string text = "那天夜里，雨一直没有停。我站在走廊尽头，听见楼下传来低低的说话声。";
  tf->setText(text);
  // This reference is valid only until the field is moved into drawn(), which is why the line
  // count is copied before that.
  TextField& f = *tf;
  EXPECT_GT(f.numLines(), 2);
  std::string joined;
  for (int i = 0; i < f.numLines(); ++i) {
    // The gutter of 2 on either side leaves 196 for text, enough for nine characters of 20 but not
    // for ten.
    EXPECT_LE(f.lineMetrics(i).width, 200 - 2 * TextField::kGutter + 0.01) << i;
    joined += f.lineText(i);
  }
  EXPECT_EQ(joined, text) << "no character is lost or split";
  EXPECT_LE(f.textWidth(), 196.01);
  f.setWordWrap(false);
  EXPECT_EQ(f.numLines(), 1);
  EXPECT_GT(f.textWidth(), 400);
  f.setWordWrap(true);
  double lines = f.numLines();
  Framebuffer fb = drawn(std::move(tf));
  Rect ink = inkBox(fb, 0xFF000000, whole(fb));
  EXPECT_LE(ink.right(), 200);
  // The last line begins at least 20 pixels below the one before it for each line above, so ink
  // under this height means that it was drawn too.
  EXPECT_GT(ink.bottom(), (lines - 1) * 20) << "every line is drawn";
}

TEST(TextField, AutoSizeGrowsTheBoxFromItsAnchor) {
  TextFieldDef d = field(100, 30, 20);
  d.autoSize = "left";
  TextField left(d);
  left.setText("国国");
  EXPECT_NEAR(left.fieldWidth(), 40 + 2 * TextField::kGutter, 0.01);
  EXPECT_NEAR(left.fieldHeight(), left.textHeight() + 2 * TextField::kGutter, 0.01);
  left.setText("国国国国国国国国");
  // Eight characters of 20 are 160 wide, plus a gutter of 2 on each side.
  EXPECT_NEAR(left.fieldWidth(), 160 + 4, 0.01);
  EXPECT_DOUBLE_EQ(left.contentBounds().x, 0);
  EXPECT_NEAR(left.width(), 164, 0.01);

  TextField centre(d);
  centre.setAutoSize(TextField::AutoSize::Center);
  centre.setText("国国国国国国国国");
  // The box is 164 wide around the designed middle of 50, so it reaches from -32 to 132 and its
  // left edge becomes negative.
  EXPECT_NEAR(centre.contentBounds().x + centre.fieldWidth() / 2, 50, 0.01) << "the middle stays";
  TextField right(d);
  right.setAutoSize(TextField::AutoSize::Right);
  right.setText("国");
  EXPECT_NEAR(right.contentBounds().right(), 100, 0.01) << "the right edge stays";
  // One character needs a box of 24, from 76 to 100, and its line starts after the gutter at 78.
  EXPECT_NEAR(right.lineMetrics(0).x, 100 - 2 - 20, 0.01);

  // With word wrap the width stays and the height follows the lines (the conversation log).
  TextFieldDef w = field(100, 30, 20, true);
  w.autoSize = "left";
  TextField log(w);
  log.setText("一二三四");
  double oneLine = log.fieldHeight();
  log.setText("一二三四五六七八九十一二三四五六七八九十");
  // Of the 100 wide box 96 are usable, which holds four characters of 20, so twenty characters
  // take five lines.
  EXPECT_EQ(log.numLines(), 5);
  EXPECT_NEAR(log.fieldWidth(), 100, 0.01);
  EXPECT_GT(log.fieldHeight(), oneLine * 4);
  EXPECT_NEAR(log.height(), log.textHeight() + 4, 0.01);
}

TEST(TextField, AlignmentPlacesLinesInTheBox) {
  struct Case {
    TextAlign align;
    double x;
  };
  for (Case c :
       {Case{TextAlign::Left, 2}, Case{TextAlign::Center, 2 + (196 - 40) / 2.0}, Case{TextAlign::Right, 158}}) {
    TextField tf(field(200, 40, 20));
    tf.setDefaultTextFormat(TextFormat{.align = c.align});
    tf.setText("国国");
    EXPECT_NEAR(tf.lineMetrics(0).x, c.x, 0.01);
  }
}

TEST(TextField, DrawnInkLiesWithinTheMeasuredBox) {
  struct Case {
    const char* what;
    std::string html;
    TextAlign align;
  };
  const Case cases[] = {
      {"Latin", "Quillmere, fig. 42", TextAlign::Left},
      {"CJK", "调查开始了。", TextAlign::Left},
      {"mixed sizes", "<font size=\"40\">大</font>小<font size=\"12\">字</font>", TextAlign::Left},
      {"bold", "<b>粗体 Bold</b>", TextAlign::Left},
      {"two lines, centred", "第一行<br>第二行比较长", TextAlign::Center},
  };
  for (const Case& c : cases) {
    auto tf = std::make_unique<TextField>(field(400, 200, 28));
    tf->setDefaultTextFormat(TextFormat{.align = c.align});
    tf->setHtmlText(c.html);
    tf->setPosition(30, 40);
    // All measures are taken here, because drawing destroys the field.
    double x0 = 30 + tf->lineMetrics(0).x, w = tf->textWidth(), h = tf->textHeight();
    // Centred lines start at different positions, so the box begins at the leftmost of them.
    for (int i = 1; i < tf->numLines(); ++i) x0 = std::min(x0, 30 + tf->lineMetrics(i).x);
    Framebuffer fb = drawn(std::move(tf));
    Rect ink = inkBox(fb, 0xFF000000, whole(fb));
    ASSERT_FALSE(ink.isEmpty()) << c.what;
    // One pixel of slack on every side allows for antialiased edges.
    EXPECT_GE(ink.left(), std::floor(x0) - 1) << c.what;
    EXPECT_LE(ink.right(), std::ceil(x0 + w) + 1) << c.what;
    EXPECT_GE(ink.top(), 40 + TextField::kGutter - 1) << c.what;
    EXPECT_LE(ink.bottom(), std::ceil(40 + TextField::kGutter + h) + 1) << c.what;
    EXPECT_GT(ink.width, 0.75 * w) << c.what << ": the measure is not much wider than the ink";
  }
}

TEST(TextField, RunsAreDrawnInTheirColours) {
  auto tf = std::make_unique<TextField>(field(400, 80, 40));
  tf->setText("国国国");
  tf->setTextFormat(TextFormat{.color = 0xFF0000}, 0, 1);
  tf->setTextFormat(TextFormat{.color = 0x0000FF}, 2, 3);
  Framebuffer fb = drawn(std::move(tf));
  // Glyph i occupies x from 2 + 40 i to 2 + 40 (i + 1); on black every inked pixel shows its colour.
  struct Glyph {
    int index;
    bool red, green, blue;
  };
  for (Glyph g : {Glyph{0, true, false, false}, Glyph{1, true, true, true}, Glyph{2, false, false, true}}) {
    // The scan leaves out the columns next to each glyph's cell border, so a soft edge of the
    // neighbour cannot count for this glyph. The final count guards against a blank cell passing
    // the colour checks.
    int inked = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 3 + 40 * g.index; x < 1 + 40 * (g.index + 1); ++x) {
        Px p = at(fb, x, y);
        if (p.r == 0 && p.g == 0 && p.b == 0) continue;
        ++inked;
        EXPECT_EQ(p.r > 0, g.red) << "glyph " << g.index << " at " << x << "," << y << ": " << p;
        EXPECT_EQ(p.g > 0, g.green) << "glyph " << g.index << " at " << x << "," << y << ": " << p;
        EXPECT_EQ(p.b > 0, g.blue) << "glyph " << g.index << " at " << x << "," << y << ": " << p;
        // Stops at the first wrong pixel, since a wrong colour would otherwise report hundreds of
        // them.
        if (::testing::Test::HasFailure()) return;
      }
    EXPECT_GT(inked, 100) << "glyph " << g.index << " is drawn";
  }
}

TEST(TextField, TextUnderAColourTransformIsRecoloured) {
  auto tf = std::make_unique<TextField>(field(200, 60, 40));
  tf->setText("国");
  ColorTransform dark;
  dark.redMultiplier = dark.greenMultiplier = 0;
  tf->setColorTransform(dark);  // white text becomes blue
  Framebuffer fb = drawn(std::move(tf), 200, 60);
  int blue = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      Px p = at(fb, x, y);
      EXPECT_EQ(p.r + p.g, 0) << x << "," << y;
      // Only fully blue pixels count, the solid inside of the strokes; antialiased edges are
      // darker.
      blue += p.b == 255;
    }
  EXPECT_GT(blue, 20);
}

TEST(TextField, TextIsClippedToItsBox) {
  auto tf = std::make_unique<TextField>(field(100, 30, 24, true));
  tf->setText("一二三四五六七八九十一二三四五六七八九十");
  ASSERT_GT(tf->numLines(), 2);
  Framebuffer fb = drawn(std::move(tf), 200, 200);
  Rect ink = inkBox(fb, 0xFF000000, whole(fb));
  // At size 24 four characters fit a line, so the text needs five lines and far more than 30 in
  // height. Ink below the box would mean that it was not clipped.
  EXPECT_LE(ink.bottom(), 30);
  EXPECT_LE(ink.right(), 100);
}

TEST(TextField, FormattedTextReadsBackAsItWasWritten) {
  TextFieldDef d = field(300, 60, 24);
  d.color = 0x333333;
  TextField tf(d);
  // How the typewriter learns the designed format: around one character.
  tf.setText("あ");
  std::string html = tf.htmlText();
  size_t at = html.find("あ");
  ASSERT_NE(at, std::string::npos);
  // The character is cut out by its byte length, leaving the opening tags in one part and the
  // closing tags in the other.
  std::string start = html.substr(0, at), end = html.substr(at + std::string("あ").size());
  EXPECT_THAT(start, ::testing::HasSubstr("size=\"24\""));
  EXPECT_THAT(start, ::testing::HasSubstr("color=\"#333333\""));
  // The inner font tag overrides the designed format for one character only; what stands before
  // and after it takes the format from the surrounding tags.
  tf.setHtmlText(start + "名<font color=\"#FF0000\" size=\"30\">字</font><br>下一行" + end);
  EXPECT_EQ(tf.text(), "名字\n下一行");
  EXPECT_EQ(tf.getTextFormat(1).color, 0xFF0000u);
  EXPECT_EQ(tf.getTextFormat(1).size, 30);
  EXPECT_EQ(tf.getTextFormat(0).color, 0x333333u);
  EXPECT_EQ(tf.numLines(), 2);
  // What comes out goes back in unchanged.
  std::string out = tf.htmlText();
  TextField copy(d);
  copy.setHtmlText(out);
  EXPECT_EQ(copy.text(), tf.text());
  EXPECT_EQ(copy.spans(), tf.spans());
  EXPECT_EQ(copy.htmlText(), out);
  // Plain text resets the runs to the designed format.
  tf.setText("<b>");
  EXPECT_EQ(tf.spans().size(), 1u);
  EXPECT_EQ(tf.getTextFormat().color, 0x333333u);
  EXPECT_THAT(tf.htmlText(), ::testing::HasSubstr("&lt;b&gt;"));
}

TEST(TextField, DesignedFormatComesFromTheSymbol) {
  TextFieldDef d = field(200, 50, 18);
  d.bold = true;
  d.align = "right";
  d.html = true;
  d.text = "<font color=\"#00FF00\">绿</font>";
  TextField tf(d);
  EXPECT_EQ(tf.text(), "绿");
  EXPECT_EQ(tf.align(), TextAlign::Right);
  TextFormat f = tf.getTextFormat();
  // The tag overrides the definition's white, while size and bold, which the markup does not
  // mention, come from the definition.
  EXPECT_EQ(f.color, 0x00FF00u);
  EXPECT_EQ(f.bold, true);
  EXPECT_EQ(f.size, 18);
  EXPECT_EQ(f.font, TextEngine::defaultFont());
  // The default format is used for text added from now on, so the appended character gets 30 while
  // the first stays at 18.
  tf.setDefaultTextFormat(TextFormat{.size = 30});
  EXPECT_EQ(tf.getTextFormat().size, 18) << "existing text keeps its format";
  tf.appendText("色");
  EXPECT_EQ(tf.getTextFormat(1).size, 30);
  EXPECT_EQ(tf.length(), 2);
}

}  // namespace
}  // namespace rt::test
