/*
 * Renders symbols from the fixture library as contact sheets and checks the cell layout, pixels
 * and captions, as well as how frames are selected. A frame list, built by FrameSelection or by
 * hand, goes through the fixture's render, which loads the symbol anew, leaves the picture in
 * sheet and returns the cells. The tests then use a cell's box to find the pixels to sample. The
 * sheet belongs to the latest render, so pixels must be read before the next one.
 */
#include <gmock/gmock.h>

#include "ContactSheet.h"

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr uint32_t kRed = 0xFFFF0000, kNavy = 0xFF000080;

struct SheetTest : ::testing::Test {
  std::unique_ptr<SymbolBuild> build(const std::string& symbol) {
    std::string error;
    auto b = SymbolBuild::load({std::string(QM_TEST_FIXTURES) + "/symbolviewer/library", "/nonexistent-art", {}},
                               symbol, error);
    // EXPECT is used because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(b) << error;
    return b;
  }
  std::vector<SheetCell> render(const std::string& symbol, const std::vector<SheetFrame>& frames) {
    auto b = build(symbol);
    std::vector<SheetCell> cells;
    rt::Status s = ContactSheet::render(*b, frames, sheet, cells);
    EXPECT_TRUE(s.ok()) << s.message();
    return cells;
  }
  rt::Framebuffer sheet;
};

std::vector<int> framesOf(const std::vector<SheetCell>& cells) {
  std::vector<int> out;
  for (const SheetCell& c : cells) out.push_back(c.frame);
  return out;
}

TEST_F(SheetTest, EachCellShowsItsFrameCaptioned) {
  auto probe = build("SheetProbe");
  auto cells = render("SheetProbe", FrameSelection::all(probe->definition()));
  ASSERT_EQ(cells.size(), 4u);
  // Each cell takes its 100 pixel box plus 8, and 8 more come first: 440 in all.
  EXPECT_EQ(sheet.width(), 8 + 4 * 108);
  EXPECT_EQ(sheet.height(), 8 + 40 + 24 + 8);
  for (size_t i = 0; i < cells.size(); ++i) {
    const SheetCell& c = cells[i];
    EXPECT_EQ(c.box.width, 100);
    EXPECT_EQ(c.box.height, 40);
    // The red square stands 20 pixels further right on each frame; the navy bar shows where it is not.
    for (int f = 1; f <= 4; ++f) {
      // Samples the middle of a 20 pixel square's place: for f = 3 that is 50 pixels from the
      // box's left edge.
      uint32_t px = sheet.pixel(int(c.box.x) + 20 * (f - 1) + 10, int(c.box.y) + 20);
      EXPECT_EQ(px, f == c.frame ? kRed : kNavy) << "cell of frame " << c.frame << ", square place of frame " << f;
    }
    // This only tells that something was drawn in the strip under the box; the wording is checked
    // through the captions below.
    bool inked = false;
    for (int x = int(c.box.x); x < int(c.box.right()); ++x)
      for (int y = int(c.box.bottom()); y < int(c.box.bottom() + ContactSheet::kCaptionHeight); ++y)
        inked = inked || sheet.pixel(x, y) != ContactSheet::kSheetColor;
    EXPECT_TRUE(inked) << "frame " << c.frame << " has its caption drawn";
  }
  std::vector<std::string> captions;
  for (const SheetCell& c : cells) captions.push_back(c.caption);
  EXPECT_THAT(captions, ElementsAre("1", "2 open", "3", "4 shown"));
}

TEST_F(SheetTest, FramesComeFromLabelsOrAListInItsOrder) {
  auto probe = build("SheetProbe");
  const rt::SymbolDef& def = probe->definition();
  EXPECT_THAT(framesOf(render("SheetProbe", FrameSelection::labelled(def))), ElementsAre(2, 4));
  std::vector<SheetFrame> listed;
  // The label shown is frame 4, so the list expands to 4, 1, 2, 3 and is not sorted.
  ASSERT_TRUE(FrameSelection::parse("shown,1-2,3", def, listed).ok());
  auto cells = render("SheetProbe", listed);
  EXPECT_THAT(framesOf(cells), ElementsAre(4, 1, 2, 3));
  // 70 is 20 * 3 + 10, the place where frame 4 has its square.
  EXPECT_EQ(sheet.pixel(int(cells[0].box.x) + 70, int(cells[0].box.y) + 20), kRed) << "the first cell is frame 4";

  struct Bad {
    const char* list;
    const char* expected;
  };
  const std::vector<Bad> bad = {
      {"0", "\"0\": frames run from 1 to 4 in SheetProbe"},
      {"5", "\"5\": frames run from 1 to 4"},
      {"2-9", "\"2-9\": frames run from 1 to 4"},
      {"3-2", "\"3-2\": a range runs upwards"},
      {"closed", "\"closed\": not a frame, a range A-B or a label"},
      {"1,,2", "\"\": an empty item"},
      {"", "an empty item"},
  };
  for (const Bad& b : bad) {
    std::vector<SheetFrame> out;
    rt::Status s = FrameSelection::parse(b.list, def, out);
    EXPECT_FALSE(s.ok()) << b.list;
    EXPECT_THAT(s.message(), HasSubstr(b.expected)) << b.list;
  }
}

TEST_F(SheetTest, LargeSymbolsAreScaledDownAndAMovedPlayheadIsTold) {
  auto tall = render("Tall", {{1, "1"}});
  ASSERT_EQ(tall.size(), 1u);
  // The box is measured after scaling: 50 by 320 at 0.5 means a symbol of 100 by 640.
  EXPECT_DOUBLE_EQ(tall[0].scale, 0.5);
  EXPECT_EQ(tall[0].box.height, 320);
  EXPECT_EQ(tall[0].box.width, 50);

  auto jumper = render("Jumper", {{2, "2"}, {3, "3"}});
  ASSERT_EQ(jumper.size(), 2u);
  EXPECT_EQ(jumper[0].caption, "2");
  EXPECT_EQ(jumper[1].caption, "3 → 1") << "frame 3's script sends the playhead back to 1";
}

}  // namespace
}  // namespace qm::test
