/*
 * Pins down how a small HTML subset becomes plain text plus format runs, and how those runs are
 * written back as HTML. Parsing starts from a base format that tags override; the runs index the
 * text by byte and must cover it without gaps. Formatting takes the same text and runs, and its
 * output is parsed again to show that nothing is lost, even when the second parse starts from
 * another base format.
 */
#include "runtime/display/HtmlText.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace rt::test {
namespace {

// The base format of the tests. Relative sizes count from its 20, and a run in its font is printed
// without a font name.
const CharFormat kBase{"Base", 20, 0x000000, false};

// Each run written as "text|size|#RRGGBB|b" for compact expectations.
std::vector<std::string> runs(const StyledText& st) {
  // Offsets are bytes with an exclusive end, so a run of one Chinese character spans three of
  // them. The bold mark comes before the font, and the font appears only when it differs from the
  // base.
  std::vector<std::string> out;
  for (const TextSpan& s : st.spans) {
    std::string r = st.text.substr(s.begin, s.end - s.begin) + "|" + HtmlText::numberString(s.format.size) + "|" +
                    HtmlText::colorString(s.format.color);
    if (s.format.bold) r += "|b";
    if (s.format.font != kBase.font) r += "|" + s.format.font;
    out.push_back(r);
  }
  return out;
}

TEST(HtmlText, ParsesTheSubset) {
  struct Case {
    const char* html;
    const char* text;
    std::vector<std::string> runs;
  };
  // Signed sizes are relative to the base: "+4" gives 24 and "-5" gives 15. An unusable colour or
  // a size of 0 leaves the base value standing, while the valid face in the same tag still
  // applies.
  const Case cases[] = {
      {"plain", "plain", {"plain|20|#000000"}},
      {"<font color=\"#FF0000\">红</font>字", "红字", {"红|20|#FF0000", "字|20|#000000"}},
      {"<FONT SIZE='30'>a<font color=#00FF00>b</font>c</FONT>",
       "abc",
       {"a|30|#000000", "b|30|#00FF00", "c|30|#000000"}},
      {"<font size=\"+4\">x</font><font size=\"-5\">y</font>", "xy", {"x|24|#000000", "y|15|#000000"}},
      {"<font face=\"Serif\" color=\"bad\" size=\"0\">f</font>", "f", {"f|20|#000000|Serif"}},
      {"<b>粗</b>细", "粗细", {"粗|20|#000000|b", "细|20|#000000"}},
      {"a<br>b<BR/>c", "a\nb\nc", {"a\nb\nc|20|#000000"}},
      {"<p>one</p><p>two</p>", "one\ntwo", {"one\ntwo|20|#000000"}},
      {"before<p>para</p>", "before\npara", {"before\npara|20|#000000"}},
      {"<p>Red : one\r</p><p>Blue : two\r</p>", "Red : one\nBlue : two\n", {}},
      {"<p></p><p>b</p>", "\nb", {}},
      {"a\r\nb\rc\nd", "a\nb\nc\nd", {"a\nb\nc\nd|20|#000000"}},
      {"&lt;&gt;&amp;&quot;&apos;&#26085;&#x672C;&unknown; & x", "<>&\"'日本&unknown; & x", {}},
      {"1 < 2 and <span>kept</span><!-- gone --> <i>too</i>", "1 < 2 and kept too", {}},
      {"<font color=\"#FF0000\">open</b>still</font>", "openstill", {"openstill|20|#FF0000"}},
      {"", "", {}},
  };
  for (const Case& c : cases) {
    StyledText st = HtmlText::parse(c.html, kBase);
    EXPECT_EQ(st.text, c.text) << c.html;
    // An empty list means that the case checks the text only, not that no runs are expected.
    if (!c.runs.empty()) {
      EXPECT_EQ(runs(st), c.runs) << c.html;
    }
    // Each run has to begin where the one before it ended, and the last has to end with the text.
    // For empty text the loop does not run and 0 equals the size.
    size_t end = 0;
    for (const TextSpan& s : st.spans) {
      EXPECT_EQ(s.begin, end) << c.html << ": runs cover the text in order";
      end = s.end;
    }
    EXPECT_EQ(end, st.text.size()) << c.html;
  }
}

TEST(HtmlText, ParagraphAlignmentIsTakenFromTheFirstParagraph) {
  // The alignment is optional: a paragraph without the attribute reports no value rather than
  // Left, so a caller can tell the two apart.
  EXPECT_EQ(HtmlText::parse("<p align=\"center\">a</p><p align=\"right\">b</p>", kBase).align, TextAlign::Center);
  EXPECT_FALSE(HtmlText::parse("<p>a</p>", kBase).align.has_value());
}

TEST(HtmlText, FormatWritesEveryRunAndReadsBack) {
  StyledText st = HtmlText::parse("名<font color=\"#FF0000\" size=\"30\">字 &amp; <b>粗</b></font><br><br>尾", kBase);
  std::string html = HtmlText::format(st.text, st.spans, kBase, TextAlign::Left);
  EXPECT_THAT(html,
              ::testing::StartsWith("<p align=\"left\"><font face=\"Base\" size=\"20\" color=\"#000000\">名</font>"));
  EXPECT_THAT(html, ::testing::HasSubstr("&amp;"));
  StyledText back = HtmlText::parse(html, kBase);
  EXPECT_EQ(back.text, st.text);
  EXPECT_EQ(back.spans, st.spans);
  // Every attribute is written: read with another base, the text keeps its formats.
  StyledText other = HtmlText::parse(html, CharFormat{"Other", 9, 0x123456, false});
  ASSERT_EQ(other.text, st.text);
  for (const TextSpan& s : other.spans)
    for (size_t b = s.begin; b < s.end; ++b) {
      // Line breaks are left out of the comparison; every other byte must have the format it had
      // in the first parse.
      if (other.text[b] == '\n') continue;
      auto same =
          std::find_if(st.spans.begin(), st.spans.end(), [&](const TextSpan& t) { return t.begin <= b && b < t.end; });
      ASSERT_NE(same, st.spans.end());
      EXPECT_EQ(s.format, same->format) << "byte " << b;
    }
  // Leading, doubled and trailing breaks are the cases where a paragraph is empty, so a lost or
  // added paragraph would show as a different number of breaks.
  for (std::string text : {"", "a", "a\n", "a\n\nb", "\nb", "\n", "\n\n"}) {
    std::vector<TextSpan> spans;
    // Empty text gets no run at all, and the parse must not invent a zero-length one.
    if (!text.empty()) spans.push_back({0, text.size(), kBase});
    StyledText again = HtmlText::parse(HtmlText::format(text, spans, kBase, TextAlign::Left), kBase);
    EXPECT_EQ(again.text, text) << "empty lines read back";
    EXPECT_EQ(again.spans, spans);
  }
  // An empty text still carries the format, so that text put around nothing reads back in it.
  std::string empty = HtmlText::format("", {}, kBase, TextAlign::Right);
  EXPECT_EQ(empty, "<p align=\"right\"><font face=\"Base\" size=\"20\" color=\"#000000\"></font></p>");
}

}  // namespace
}  // namespace rt::test
