// The gate before litehtml: hostile pages (built here, at test time) are refused by the limit that
// names them, ordinary pages pass unchanged, and numbers in CSS and size attributes are clamped.
#include "runtime/web/PageCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

std::string page(const std::string& body, const std::string& css = "") {
  return "<!DOCTYPE html><html><head><title>t</title><style>" + css + "</style></head><body>" + body + "</body></html>";
}

TEST(PageCheck, RefusesEachHostilePageByItsLimit) {
  struct Case {
    const char* name;
    std::string html;
    const char* reason;  // a part of the reason
  } cases[] = {
      {"100,000 deep", repeat("<div>", 100000), "deep"},
      {"5,000 deep, 15 KB", repeat("<b><i>", 2500), "deep"},
      {"nested tables", repeat("<table><tr><td>", 50000), "deep"},
      {"nested tables with their rows left implied", repeat("<table><td>", 20), "deep"},
      {"450 x 200 cells", "<table>" + repeat("<tr>" + repeat("<td>x</td>", 200) + "</tr>", 450) + "</table>", "cells"},
      {"one row spanning the grid",
       "<table><tr><td colspan=99999>a</td></tr>" + repeat("<tr><td>b</td></tr>", 60) + "</table>", "cells"},
      {"too many elements", repeat("<p>x</p>", 5000), "elements"},
      {"too many words", repeat("a ", 30000), "nodes"},
      {"misnested formatting reopened everywhere", "<p><b><i><u><s>x" + repeat("<p>x", 2000), "nodes"},
      {"a selector with many combinators", page(repeat("<div>", 30), repeat("div ", 12) + "p{color:red}"),
       "combinators"},
      {"a selector that backtracks", page(repeat("<div>", 40), "a div div div div div{color:red}"), "matching"},
      {"sibling walks", page(repeat("<span>x</span>", 3000), "span ~ span ~ span{color:red}"), "matching"},
      {"a long selector", page("x", "." + std::string(300, 'a') + "{color:red}"), "characters"},
      {"too many rules", page("x", repeat(".a{color:red}", 500)), "rules"},
      {"too much CSS", page("<p style=\"" + repeat("color:red;", 8000) + "\">x</p>"), "bytes"},
      {"over the byte cap", std::string((1 << 20) + 1, 'a'), "bytes"},
      {"divs that close only by self-closing", repeat("<div/>", 100), "deep"},
      {"closing tags the parser ignores", repeat("<div><table><td></div>", 30), "deep"},
      {"list items across sections", repeat("<li><section>", 40), "deep"},
  };
  for (const Case& c : cases) {
    rt::PageCheck r = rt::checkPage(c.html);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
    EXPECT_TRUE(r.page.empty()) << c.name;
  }
}

TEST(PageCheck, PassesOrdinaryPagesUnchanged) {
  const std::string cases[] = {
      page("<a href=\"http://x/landing\"><img src=\"/img/a.png\" width=\"640\" height=\"100\"></a>",
           "body{margin:0;background:#2b2118;color:#f4e9d8;font-size:18px}a{color:#f2c46d}p{margin:6px 10px}"),
      page("<ul>" + repeat("<li>one<li>two", 30) + "</ul>"),  // items left open close each other
      page(repeat("<p>a paragraph left open", 60)),
      page("<table>" + repeat("<tr><td>a<td>b", 40) + "</table>"),  // rows and cells left open
      page("<div class=\"h1 col-12\"><svg><path d=\"M0 0\"/>" + repeat("<rect/>", 80) + "</svg></div>",
           "h1 .col-12 > p + span ~ em{color:#1e8}"),
      page("<script>for (i = 0; i < 9; i++) document.write('<div><div><div>')</script>"
           "<!-- <div><div><div> -->x"),
      page(repeat("鹭湖庄", 300)),
  };
  for (const std::string& html : cases) {
    rt::PageCheck r = rt::checkPage(html);
    EXPECT_TRUE(r.ok) << r.reason << "\n" << html.substr(0, 200);
    EXPECT_EQ(r.page, html);
  }
}

TEST(PageCheck, ClampsNumbersInCssAndSizeAttributes) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"font-size: 1e8px", "font-size: 512px"},
      {"p{font: bold 30em serif} q{font-size:9000%;padding:1e5em}",
       "p{font: bold 8em serif} q{font-size:800%;padding:10000em}"},
      {"width:-99999999999999999999px;height:50%", "width:-10000px;height:50%"},
      {"margin: .5em 12345.6px 1E6% 0", "margin: .5em 10000px 10000% 0"},
      {"color:#1e8;background:url(img/1e9.png)", "color:#1e8;background:url(img/1e9.png)"},
      {"h1.col-99999 { content: \"1e99\" }", "h1.col-99999 { content: \"1e99\" }"},
      {"line-height: 1e400", "line-height: 10000"},
      {"z-index: 3", "z-index: 3"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::clampCssNumbers(c.in, 10000), c.out) << c.in;

  rt::PageCheck r = rt::checkPage(
      "<p style=\"font-size:1e8px\"><img width=\"99999999\" height='4e20'>"
      "<table><tr><td colspan=\"50000\" rowspan=7>x</td></tr></table></p><style>p{padding:77777px}</style>");
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.page,
            "<p style=\"font-size:512px\"><img width=\"10000\" height='10000'>"
            "<table><tr><td colspan=\"100\" rowspan=7>x</td></tr></table></p><style>p{padding:10000px}</style>");
}

// Every '<' that opens no markup is text, and the scan moves past it (a stray "</" once stopped it).
TEST(PageCheck, EndsOnEveryStrayMarkupOpener) {
  const std::string cases[] = {
      std::string("a</\0<p>b", 8), "</", "<", "x<", "<!", "<?", "</ p>", "a < b </3 <<>>", "<a"};
  for (const std::string& html : cases) {
    rt::PageCheck r = rt::checkPage(html);
    EXPECT_TRUE(r.ok) << r.reason;
    EXPECT_EQ(r.page, html);
  }
}

// The counts are upper bounds of what the parser builds: they grow with the page, never reset by
// tags the parser would not honour.
TEST(PageCheck, CountsDepthCellsAndMisnesting) {
  rt::PageCheck r = rt::checkPage("<div><p><b>x<div>y</div></b></p><table><tr><td>1<td>2<tr><td>3</table></div>");
  ASSERT_TRUE(r.ok) << r.reason;
  EXPECT_EQ(r.tableCells, 4);  // two rows of two columns
  EXPECT_EQ(r.misnested, 1);   // the <b> closed by the <div>
  EXPECT_GE(r.depth, 5);       // div > table > (tbody) > tr > td
  EXPECT_EQ(r.elements, 11);   // with the empty <p> the parser makes for the stray </p>
}

}  // namespace
