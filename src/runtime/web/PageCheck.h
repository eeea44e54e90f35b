// The web view's gate before litehtml: one linear pass over a page that bounds what the HTML parser
// and the style engine may be asked to build (nesting depth, elements, text pieces, table cells,
// misnested formatting tags that the parser would reopen), bounds its CSS (bytes, rules, selector
// length and combinators, and the selector matching work they imply on a tree of that size), and
// returns the page with every number in its CSS and in its size attributes clamped. It does not
// parse HTML as a browser does: its counts are upper bounds of what the parser will build, so a page
// it passes cannot cost the parser or the layout more than its limits allow.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rt {

struct PageLimits {
  size_t maxBytes = size_t(1) << 20;
  int maxDepth = 48;         // open elements at once
  int maxElements = 4000;    // start tags
  int maxNodes = 20000;      // elements plus the words and spaces the layout keeps apart
  int maxTableCells = 1500;  // td and th
  int maxMisnested = 8;      // formatting elements closed by another tag (the parser reopens them)
  size_t maxCssBytes = 64 * 1024;
  int maxCssRules = 400;
  int maxSelectorLength = 200;   // characters of one selector
  int maxCombinators = 6;        // of one selector
  double maxSelectorWork = 2e7;  // elements × Σ (depth ^ descendant-like combinators)
  double maxNumber = 10000;      // any number in CSS or a size attribute, as a magnitude
};

struct PageCheck {
  bool ok = false;
  std::string reason;  // why the page was refused, naming the limit and the count
  std::string page;    // the page to lay out: the input with its numbers clamped
  int depth = 0, elements = 0, nodes = 0, tableCells = 0, misnested = 0, cssRules = 0;
  double selectorWork = 0;
};

PageCheck checkPage(std::string_view html, const PageLimits& limits = {});

// CSS text with every numeric magnitude over `maxNumber` replaced by `maxNumber` (sign and unit
// kept); in font sizes, absolute sizes stop at 512 and relative ones at 8em (800%). Colours (#1e8)
// and names that contain digits (h1, col-12) are left alone.
std::string clampCssNumbers(std::string_view css, double maxNumber);

// Why a style sheet is refused ("" when it is within the limits); `rules` and `work` are added to.
// `depth` and `elements` size the tree the selectors will be matched against.
std::string checkCss(std::string_view css, const PageLimits& limits, int depth, int elements, int& rules, double& work);

}  // namespace rt
