/*
 * Estimates what an HTML page would cost to lay out, refuses it when a limit is passed, and
 * otherwise returns a copy with oversized numbers cut down. A Scanner goes through the input once,
 * keeping a stack of open elements that follows what a browser's parser would build, and counts
 * nodes, depth and table cells from it. Style sheets are set aside on the way and go through
 * checkCss only after the scan, because the price of a selector depends on the final depth and
 * element count. The first limit passed stops the scan and gives the reason; a refused page comes
 * back empty.
 */
#include "runtime/web/PageCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rt {

namespace {

// The cast matters: tolower is undefined for the negative values a plain char may have for bytes
// from 0x80 up.
char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Non-ASCII bytes and backslashes belong to the name, so digits next to them are not taken for a
// number to clamp.
bool isNameChar(char c) {
  auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || c == '-' || c == '_' || u >= 0x80 || c == '\\';
}

bool oneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// These never go on the stack, as they have no content and no end tag to wait for.
bool isVoid(std::string_view n) {
  return oneOf(n, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source",
                   "track", "wbr", "basefont", "bgsound", "frame", "keygen", "image"});
}
// Markup inside these is not parsed, so startTag jumps to their end tag and counts nothing in
// between.
bool isRawText(std::string_view n) {
  return oneOf(n, {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"});
}
bool isFormatting(std::string_view n) {
  return oneOf(n, {"a", "b", "big", "code", "em", "font", "i", "nobr", "s", "small", "strike", "strong", "tt", "u"});
}
// Elements whose end tag may be left out: a new one of the group closes the open one.
int closeGroup(std::string_view n) {
  // The numbers are labels, compared only for equality; open() also treats 6 and 7 specially, so
  // renumbering must be done in both places.
  if (n == "p") return 1;
  if (n == "li") return 2;
  if (n == "dt" || n == "dd") return 3;
  if (n == "option" || n == "optgroup") return 4;
  if (n == "td" || n == "th") return 5;
  if (n == "tr") return 6;
  if (n == "thead" || n == "tbody" || n == "tfoot") return 7;
  return 0;
}
// Elements an optional end tag's element may be closed across (the parser would close it too).
bool isPhrasing(std::string_view n) {
  return oneOf(n, {"a",    "abbr",   "b",      "bdi", "bdo",  "big",  "cite", "code", "data", "dfn",
                   "em",   "font",   "i",      "kbd", "mark", "nobr", "q",    "s",    "samp", "small",
                   "span", "strike", "strong", "sub", "sup",  "time", "tt",   "u",    "var",  "label"});
}
bool isTablePart(std::string_view n) {
  return oneOf(n, {"table", "tbody", "thead", "tfoot", "tr", "td", "th", "caption", "colgroup"});
}
// Where the search for an end tag's element stops: the parser ignores an end tag whose element lies
// beyond one of these, so the scan must not close it either.
bool stopsEndTag(std::string_view end, std::string_view n) {
  // An end tag of a table part passes over open cells and rows, so </table> closes them too. Other
  // end tags stop at a cell: in <div><table><tr><td></div> the div stays open.
  if (n == end) return false;
  if (isTablePart(end)) return oneOf(n, {"table", "html", "template"});
  return oneOf(n, {"table", "td", "th", "caption", "html", "marquee", "object", "applet", "template", "svg", "math",
                   "button", "ul", "ol", "select", "foreignobject"});
}
// Start tags that close an open paragraph.
bool closesParagraph(std::string_view n) {
  return oneOf(n, {"address", "article", "aside", "blockquote", "center", "dir",     "div",    "dl",  "fieldset",
                   "figure",  "footer",  "form",  "h1",         "h2",     "h3",      "h4",     "h5",  "h6",
                   "header",  "hr",      "main",  "menu",       "nav",    "ol",      "p",      "pre", "section",
                   "table",   "ul",      "li",    "dd",         "dt",     "details", "summary"});
}
bool isSizeAttribute(std::string_view n) {
  return oneOf(n, {"width", "height", "border", "cellpadding", "cellspacing", "size", "hspace", "vspace"});
}

constexpr double kMaxFontPx = 512;
constexpr double kMaxFontScale = 8;

// Written without decimals or exponent, so the result can stand in a style as well as in a
// message.
std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

// Cells are counted as a full rectangle, rows times the widest row, with the longest rowspan added
// below. Two rows, a widest row of 3 and a rowspan of 4 give (2 + 3) * 3 = 15.
struct Table {
  long rows = 0, cols = 0, maxCols = 0, extraRows = 0;
  long grid() const { return (std::max(rows, 1L) + extraRows) * maxCols; }
};

struct Open {
  std::string name;
  int weight = 1;  // with the elements the parser adds around it (a table's body and row)
  bool table = false;
};

// A leading integer of an attribute value, clamped to [0, cap] (0 when there is none).
long leadingInt(std::string_view v, long cap) {
  size_t i = 0;
  while (i < v.size() && isSpace(v[i])) ++i;
  long out = 0;
  bool any = false;
  for (; i < v.size() && isDigit(v[i]); ++i) {
    any = true;
    // Capping after each digit keeps a long run of digits from overflowing. "12px" gives 12.
    out = std::min(cap, out * 10 + (v[i] - '0'));
  }
  return any ? out : 0;
}

class Scanner {
 public:
  Scanner(std::string_view html, const PageLimits& limits) : in_(html), lim_(limits) {}

  PageCheck run() {
    PageCheck r;
    if (in_.size() > lim_.maxBytes)
      return refuse(r, "page of " + std::to_string(in_.size()) + " bytes, over " + std::to_string(lim_.maxBytes));
    size_t i = 0;
    while (i < in_.size() && !failed()) {
      if (opensMarkup(i)) {
        // opensMarkup() has made sure that this character exists.
        char c = in_[i + 1];
        if (c == '!' || c == '?')
          i = skipMarkup(i);
        else if (c == '/')
          i = endTag(i);
        else
          i = startTag(i);
        continue;
      }
      i = text(i);
    }
    while (!stack_.empty()) pop();
    // The input after the last replacement has not been copied yet.
    out_.append(in_.substr(copied_));
    if (failed()) return refuse(r, reason_);
    r.depth = maxDepth_;
    r.elements = elements_;
    // Capped before the cast, since the count is a long and the result an int.
    r.tableCells = int(std::min<long>(cells_, 1L << 30));
    r.misnested = misnested_;
    // Every misnested formatting element may be reopened once for each later piece of content.
    double nodes = double(elements_) + double(words_) + double(misnested_) * double(elements_ + textRuns_);
    // With 10 elements, 50 words, 20 text runs and 2 misnested elements, nodes is 10 + 50 + 2 *
    // (10 + 20) = 120. The cap keeps the cast within int; the limit is tested on the uncapped
    // value.
    r.nodes = int(std::min(nodes, 2e9));
    if (nodes > lim_.maxNodes)
      return refuse(r, "page of " + number(nodes) + " nodes, over " + std::to_string(lim_.maxNodes));
    // The parser adds html, head and body, and may reopen misnested formatting elements.
    int depth = maxDepth_ + 3 + misnested_;
    // Sizes are those of the source text, before clamping. The sheets are added up first, then
    // share the same limit with the style attributes.
    size_t cssBytes = 0;
    for (const std::string& css : sheets_) {
      cssBytes += css.size();
      if (cssBytes > lim_.maxCssBytes)
        return refuse(r, "style sheets of over " + std::to_string(lim_.maxCssBytes) + " bytes");
      // The rule count and the selector work are passed by reference and run on from sheet to
      // sheet, so splitting a style into several sheets does not raise its limits.
      std::string why = checkCss(css, lim_, depth, elements_, r.cssRules, r.selectorWork);
      if (!why.empty()) return refuse(r, why);
    }
    if (styleAttrBytes_ + cssBytes > lim_.maxCssBytes)
      return refuse(r, "style of over " + std::to_string(lim_.maxCssBytes) + " bytes");
    r.ok = true;
    r.page = std::move(out_);
    return r;
  }

 private:
  bool failed() const { return !reason_.empty(); }
  void fail(std::string why) {
    // The first reason is kept, because popping the rest of the stack may fail again. A non-empty
    // reason is also the failure flag, so why must not be empty.
    if (reason_.empty()) reason_ = std::move(why);
  }
  // Drops the page but leaves the counts already stored in r for the caller.
  PageCheck& refuse(PageCheck& r, std::string why) {
    r.ok = false;
    r.reason = std::move(why);
    r.page.clear();
    return r;
  }

  // Comments, doctypes and processing instructions.
  size_t skipMarkup(size_t i) {
    // A comment ends only at "-->", so a '>' inside it does not count; one left open takes the
    // rest of the input.
    if (in_.compare(i, 4, "<!--") == 0) {
      size_t e = in_.find("-->", i + 4);
      return e == std::string_view::npos ? in_.size() : e + 3;
    }
    size_t e = in_.find('>', i);
    return e == std::string_view::npos ? in_.size() : e + 1;
  }

  // A '<' that opens a tag, an end tag, a comment or a declaration; any other '<' is text.
  bool opensMarkup(size_t i) const {
    // "a < 3" and "</3" are text, as is a '<' at the very end of the input.
    if (in_[i] != '<' || i + 1 >= in_.size()) return false;
    char c = in_[i + 1];
    if (c == '!' || c == '?' || isAlpha(c)) return true;
    return c == '/' && i + 2 < in_.size() && isAlpha(in_[i + 2]);
  }

  // A run of text up to the next markup; at least one byte.
  size_t text(size_t i) {
    ++textRuns_;
    bool inWord = false;
    // The test against start guarantees that the scan moves on even if the first byte is a '<'.
    for (size_t start = i; i < in_.size(); ++i) {
      char c = in_[i];
      if (i > start && opensMarkup(i)) break;
      auto u = static_cast<unsigned char>(c);
      // "ab cd" counts 3: two words and the space between them. Further spaces in a row add
      // nothing.
      if (isSpace(c)) {
        if (inWord) ++words_;  // the space after a word is a piece of its own
        inWord = false;
      } else if (u >= 0xE0) {
        words_ += 1;  // wide characters may each be laid out as a word
        inWord = true;
      } else if (!inWord) {
        ++words_;
        inWord = true;
      }
    }
    return i;
  }

  size_t readName(size_t i, std::string& name) {
    name.clear();
    while (i < in_.size() && !isSpace(in_[i]) && in_[i] != '/' && in_[i] != '>') {
      // Only the first 64 characters are kept, though the whole name is skipped; longer names that
      // begin alike compare equal.
      if (name.size() < 64) name += lower(in_[i]);
      ++i;
    }
    return i;
  }

  size_t endTag(size_t i) {
    std::string name;
    size_t p = readName(i + 2, name);
    size_t e = in_.find('>', p);
    size_t next = e == std::string_view::npos ? in_.size() : e + 1;
    // The size of the stack stands for "not found", which is also the result when an element that
    // stops the search comes first.
    size_t found = stack_.size();
    for (size_t k = stack_.size(); k-- > 0;) {
      if (stack_[k].name == name) {
        found = k;
        break;
      }
      if (stopsEndTag(name, stack_[k].name)) break;
    }
    if (found == stack_.size()) {
      if (name == "p" || name == "br") addElement();  // the parser makes an empty one
      return next;
    }
    size_t keep = found;
    bool formattingTarget = isFormatting(name);
    // Whatever lies above the target is closed with it. In <b><i></b> the i counts as misnested,
    // since the parser reopens it for later content; when the end tag is itself a formatting one,
    // other elements in between count too.
    while (stack_.size() > keep + 1) {
      bool fmt = isFormatting(stack_.back().name);
      if (fmt || formattingTarget) ++misnested_;
      pop();
    }
    pop();
    return next;
  }

  size_t startTag(size_t i) {
    std::string name;
    size_t p = readName(i + 1, name);
    long colspan = 1, rowspan = 1;
    bool selfClosing = false;
    // Attributes: name, optional "=" and a quoted or bare value.
    while (p < in_.size()) {
      while (p < in_.size() && (isSpace(in_[p]) || in_[p] == '/')) {
        // Only the last character skipped decides, so "/>" closes the tag itself but "/ >" does
        // not.
        selfClosing = in_[p] == '/';
        ++p;
      }
      if (p >= in_.size() || in_[p] == '>') break;
      selfClosing = false;
      std::string attr;
      size_t a = p;
      while (p < in_.size() && !isSpace(in_[p]) && in_[p] != '=' && in_[p] != '>' && (p == a || in_[p] != '/')) {
        if (attr.size() < 64) attr += lower(in_[p]);
        ++p;
      }
      while (p < in_.size() && isSpace(in_[p])) ++p;
      // An attribute without a value; p already stands at the next one or at the end of the tag.
      if (p >= in_.size() || in_[p] != '=') continue;
      ++p;
      while (p < in_.size() && isSpace(in_[p])) ++p;
      size_t vb = p, ve = p;
      if (p < in_.size() && (in_[p] == '"' || in_[p] == '\'')) {
        char q = in_[p];
        vb = p + 1;
        // A quote that is never closed takes the rest of the input as the value. Otherwise the
        // value excludes its quotes, so a replacement leaves them in place.
        size_t e = in_.find(q, vb);
        ve = e == std::string_view::npos ? in_.size() : e;
        p = ve == in_.size() ? ve : ve + 1;
      } else {
        while (p < in_.size() && !isSpace(in_[p]) && in_[p] != '>') ++p;
        ve = p;
      }
      std::string_view value = in_.substr(vb, ve - vb);
      if (attr == "style") {
        styleAttrBytes_ += value.size();
        replace(vb, ve, clampCssNumbers(value, lim_.maxNumber));
      } else if (attr == "colspan" || attr == "rowspan") {
        // The page is rewritten along with the count: colspan="250" becomes 100 in both, so the
        // cells counted are those the layout will meet.
        long v = std::max(1L, leadingInt(value, 1000));
        if (v > 100) {
          replace(vb, ve, "100");
          v = 100;
        }
        (attr == "colspan" ? colspan : rowspan) = v;
      } else if (isSizeAttribute(attr)) {
        replace(vb, ve, clampCssNumbers(value, lim_.maxNumber));
      }
    }
    size_t next = p < in_.size() ? p + 1 : in_.size();
    // Must come before rawText(), which takes the element off the stack again.
    open(name, colspan, rowspan, selfClosing);
    if (isRawText(name)) next = rawText(next, name);
    // Nothing ends a plaintext element, so the rest of the page is its text.
    if (name == "plaintext") next = in_.size();
    return next;
  }

  // The content of a raw-text element up to its end tag; style sheets are kept for the CSS check.
  size_t rawText(size_t i, const std::string& name) {
    // Looks for "</" and the name in either case, followed by a space, '>', '/' or the end of
    // input: "</styles>" does not end a style. The name must already be in lower case.
    size_t e = i;
    for (;;) {
      e = in_.find("</", e);
      if (e == std::string_view::npos) {
        e = in_.size();
        break;
      }
      bool match = e + 2 + name.size() <= in_.size();
      for (size_t k = 0; match && k < name.size(); ++k) match = lower(in_[e + 2 + k]) == name[k];
      size_t after = e + 2 + name.size();
      if (match && (after >= in_.size() || isSpace(in_[after]) || in_[after] == '>' || in_[after] == '/')) break;
      e += 2;
    }
    if (name == "style") {
      // The check later sees the sheet as it was written, while the page gets the clamped one.
      sheets_.emplace_back(in_.substr(i, e - i));
      replace(i, e, clampCssNumbers(sheets_.back(), lim_.maxNumber));
    }
    // The end tag is skipped here and never reaches endTag(), so the element has to be closed now.
    // The name is compared because open() may not have pushed it.
    if (!stack_.empty() && stack_.back().name == name) pop();
    if (e >= in_.size()) return e;
    size_t close = in_.find('>', e);
    return close == std::string_view::npos ? in_.size() : close + 1;
  }

  void addElement() {
    // Only records the failure; the tag at hand is still finished and run() stops before the next
    // one.
    if (++elements_ > lim_.maxElements) fail("page of over " + std::to_string(lim_.maxElements) + " elements");
  }

  void open(const std::string& name, long colspan, long rowspan, bool selfClosing) {
    addElement();
    // An element whose end tag may be left out closes the open one of its group.
    if (int g = closeGroup(name)) {
      // A new row may close the old one across its open cell, and a new table section also across
      // the open row. In <tr><td>a<tr> both the td and the first tr are closed.
      bool (*passable)(std::string_view) = nullptr;
      if (g == 6) passable = [](std::string_view n) { return n == "td" || n == "th"; };
      if (g == 7) passable = [](std::string_view n) { return n == "tr" || n == "td" || n == "th"; };
      closeOpen([&](const std::string& n) { return closeGroup(n) == g; }, passable);
    }
    if (closesParagraph(name)) closeOpen([](const std::string& n) { return n == "p"; });
    if (name == "td" || name == "th") {
      // A cell outside any table gets an entry of its own. No stack element belongs to it, so it
      // stays among the open tables until the scan ends.
      if (tables_.empty()) tables_.emplace_back();
      Table& t = tables_.back();
      // A cell that comes before any row implies the first one.
      if (t.rows == 0) t.rows = 1;
      // cols is the width of the current row so far and starts again at each tr; maxCols keeps the
      // widest. Cells with colspan 3 and 1 make a row 4 wide, and a narrower second row still
      // counts 4.
      t.cols += colspan;
      t.maxCols = std::max(t.maxCols, t.cols);
      t.extraRows = std::max(t.extraRows, rowspan - 1);
      checkCells();
    } else if (name == "tr" && !tables_.empty()) {
      ++tables_.back().rows;
      tables_.back().cols = 0;
      checkCells();
    }
    // A self-closing tag closes only inside svg or math; elsewhere the parser keeps it open.
    if (isVoid(name) || (selfClosing && foreign_ > 0)) {
      // Not pushed, but it still lies one level below its parent.
      maxDepth_ = std::max(maxDepth_, depth_ + 1);
      return;
    }
    int weight = 1;
    // Points into the stack's own string, so it must not be used after the push_back below, which
    // may move it.
    std::string_view top = stack_.empty() ? std::string_view() : std::string_view(stack_.back().name);
    // For <table><td> the parser adds a tbody and a tr, so the td weighs 3 and the depth goes from
    // 1 to 4. pop() takes off the same weight.
    if ((name == "td" || name == "th") && top != "tr") weight = 3;
    if (name == "tr" && top != "tbody" && top != "thead" && top != "tfoot") weight = 2;
    stack_.push_back({name, weight, name == "table"});
    depth_ += weight;
    if (name == "table") tables_.emplace_back();
    if (name == "svg" || name == "math") ++foreign_;
    maxDepth_ = std::max(maxDepth_, depth_);
    if (depth_ > lim_.maxDepth) fail("page nested over " + std::to_string(lim_.maxDepth) + " elements deep");
  }

  // Closes the nearest open element of a group when only phrasing elements (or `passable` ones) lie
  // above it: the parser closes it in those cases and more, so the scan never closes what it keeps.
  template <class Pred>
  void closeOpen(Pred inGroup, bool (*passable)(std::string_view) = nullptr) {
    for (size_t k = stack_.size(); k-- > 0;) {
      if (inGroup(stack_[k].name)) {
        // Closes the element at k and all above it. In <p><b>x<div> the div closes the p, and the
        // b counts as misnested because the parser opens it again.
        while (stack_.size() > k) {
          if (stack_.size() > k + 1 && isFormatting(stack_.back().name)) ++misnested_;
          pop();
        }
        return;
      }
      // The first element that may not be crossed ends the search with nothing closed: in
      // <li><ul><li> the ul keeps the outer li open.
      if (!isPhrasing(stack_[k].name) && !(passable && passable(stack_[k].name))) return;
    }
  }

  // The stack must not be empty. A table's entry is the last in tables_ when its element is
  // closed, as both are pushed and popped together.
  void pop() {
    depth_ -= stack_.back().weight;
    if (stack_.back().name == "svg" || stack_.back().name == "math") --foreign_;
    if (stack_.back().table && !tables_.empty()) {
      // Moved from the open tables to the closed total, so the sum in checkCells() stays the same.
      closedCells_ += tables_.back().grid();
      tables_.pop_back();
    }
    stack_.pop_back();
    checkCells();
  }

  void checkCells() {
    long open = 0;
    // Open tables are summed anew because their grids still grow: one wide cell widens the rows
    // before it as well.
    for (const Table& t : tables_) open += t.grid();
    cells_ = closedCells_ + open;
    if (cells_ > lim_.maxTableCells) fail("page of over " + std::to_string(lim_.maxTableCells) + " table cells");
  }

  // Queues the input span [b, e) to be written as `with`.
  void replace(size_t b, size_t e, const std::string& with) {
    // Unchanged text is left to be copied with its surroundings. Calls must come in input order
    // without overlap, since everything before copied_ is already written and b must not lie
    // before it.
    if (with.size() == e - b && in_.compare(b, e - b, with) == 0) return;
    out_.append(in_.substr(copied_, b - copied_));
    out_ += with;
    copied_ = e;
  }

  // The text and the limits are borrowed, so both must outlive the scanner.
  std::string_view in_;
  const PageLimits& lim_;
  std::string out_, reason_;
  // The input before this offset is already in out_, as it was or replaced.
  size_t copied_ = 0;
  std::vector<Open> stack_;
  std::vector<Table> tables_;
  std::vector<std::string> sheets_;
  size_t styleAttrBytes_ = 0;
  // depth_ is the sum of the weights on the stack, and foreign_ the number of svg and math
  // elements open on it.
  int elements_ = 0, depth_ = 0, maxDepth_ = 0, misnested_ = 0, foreign_ = 0;
  long words_ = 0, textRuns_ = 0, cells_ = 0, closedCells_ = 0;
};

// How often matching one selector may walk the tree, from its combinators.
double selectorCost(std::string_view sel, int depth, int elements, int& combinators) {
  // A descendant combinator may try every ancestor, so it multiplies the cost by the depth; a
  // sibling walk multiplies it by the element count. At depth 10 "ul li a" costs 10 * 10 = 100.
  // '>' and '+' look at one element and only count as combinators.
  int descendant = 0, siblingWalks = 0;
  combinators = 0;
  int parens = 0, brackets = 0;
  bool pendingSpace = false, afterCombinator = true;
  for (size_t i = 0; i < sel.size(); ++i) {
    char c = sel[i];
    if (c == '"' || c == '\'') {
      size_t e = sel.find(c, i + 1);
      i = e == std::string_view::npos ? sel.size() : e;
      continue;
    }
    if (c == '(') ++parens;
    if (c == ')' && parens > 0) --parens;
    if (c == '[') ++brackets;
    if (c == ']' && brackets > 0) --brackets;
    // Spaces and signs within parentheses or brackets are not counted as combinators of this
    // selector.
    if (parens || brackets) continue;
    if (isSpace(c)) {
      pendingSpace = true;
      continue;
    }
    if (c == '>' || c == '+' || c == '~') {
      ++combinators;
      if (c == '~') ++siblingWalks;
      pendingSpace = false;
      afterCombinator = true;
      continue;
    }
    // A space counts only once a name follows it, and not beside another combinator: "a > b" has
    // one combinator, not three.
    if (pendingSpace && !afterCombinator) {
      ++combinators;
      ++descendant;
    }
    pendingSpace = false;
    afterCombinator = false;
  }
  // Pseudo-classes that count siblings walk them once per test.
  for (std::string_view p : {std::string_view("nth-"), std::string_view("-of-type"), std::string_view("last-child"),
                             std::string_view("only-child")}) {
    // Searches the whole selector, parentheses included. A name may match twice: "nth-last-child"
    // contains both "nth-" and "last-child" and counts as two walks.
    for (size_t at = sel.find(p); at != std::string_view::npos; at = sel.find(p, at + 1)) ++siblingWalks;
  }
  return std::pow(double(std::max(depth, 1)), descendant) * std::pow(double(std::max(elements, 1)), siblingWalks);
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The end of a block that starts at the '{' at i: the matching '}' (strings and comments skipped).
size_t skipBlock(std::string_view css, size_t i) {
  // i must stand at the '{'. Returns the place after its '}', or the end of the text when the
  // block, a string or a comment is left open.
  int level = 0;
  for (; i < css.size(); ++i) {
    char c = css[i];
    if (c == '"' || c == '\'') {
      size_t e = css.find(c, i + 1);
      if (e == std::string_view::npos) return css.size();
      i = e;
    } else if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
      size_t e = css.find("*/", i + 2);
      if (e == std::string_view::npos) return css.size();
      i = e + 1;
    } else if (c == '{') {
      ++level;
    } else if (c == '}' && --level == 0) {
      return i + 1;
    }
  }
  return css.size();
}

}  // namespace

// Copies the text piece by piece: strings, url(...) and names go through whole, and only
// free-standing numbers above the cap are rewritten. Style sheets, style attributes and size
// attributes such as width all pass through here.
std::string clampCssNumbers(std::string_view css, double maxNumber) {
  std::string out;
  out.reserve(css.size());
  std::string property;  // of the declaration being read
  size_t i = 0;
  while (i < css.size()) {
    char c = css[i];
    if (c == '"' || c == '\'') {
      size_t e = css.find(c, i + 1);
      e = e == std::string_view::npos ? css.size() : e + 1;
      out.append(css.substr(i, e - i));
      i = e;
      continue;
    }
    if ((c == 'u' || c == 'U') && i + 4 <= css.size() && lower(css[i + 1]) == 'r' && lower(css[i + 2]) == 'l' &&
        css[i + 3] == '(') {
      size_t e = css.find(')', i);
      e = e == std::string_view::npos ? css.size() : e + 1;
      out.append(css.substr(i, e - i));
      i = e;
      continue;
    }
    // The next declaration must not inherit the font cap of this one.
    if (c == ';' || c == '{' || c == '}') property.clear();
    // A sign belongs to a number only when a digit, or a point and a digit, follows; otherwise
    // "-webkit-box" would not be read as a name.
    bool signedNumber = (c == '-' || c == '+') && i + 1 < css.size() &&
                        (isDigit(css[i + 1]) || (css[i + 1] == '.' && i + 2 < css.size() && isDigit(css[i + 2])));
    bool bareNumber = isDigit(c) || (c == '.' && i + 1 < css.size() && isDigit(css[i + 1]));
    if (c == '#' || ((isNameChar(c) && !isDigit(c)) && !signedNumber)) {
      // A colour, a name or a unit: copied whole, digits and all.
      size_t e = i + 1;
      while (e < css.size() && isNameChar(css[e])) ++e;
      size_t after = e;
      while (after < css.size() && isSpace(css[after])) ++after;
      // A name before a colon is taken for the property. In a selector such as "a:hover" this sets
      // "a", which the '{' clears again.
      if (c != '#' && after < css.size() && css[after] == ':') {
        property.clear();
        for (size_t k = i; k < e && property.size() < 32; ++k) property += lower(css[k]);
      }
      out.append(css.substr(i, e - i));
      i = e;
      continue;
    }
    if (!signedNumber && !bareNumber) {
      out += c;
      ++i;
      continue;
    }
    size_t b = i, e = i;
    if (css[e] == '-' || css[e] == '+') ++e;
    while (e < css.size() && isDigit(css[e])) ++e;
    if (e < css.size() && css[e] == '.' && e + 1 < css.size() && isDigit(css[e + 1])) {
      ++e;
      while (e < css.size() && isDigit(css[e])) ++e;
    }
    // The 'e' is an exponent only if digits follow: "2e3" is one number, while "2em" is 2 with its
    // unit.
    if (e < css.size() && (css[e] == 'e' || css[e] == 'E')) {
      size_t x = e + 1;
      if (x < css.size() && (css[x] == '-' || css[x] == '+')) ++x;
      if (x < css.size() && isDigit(css[x])) {
        e = x;
        while (e < css.size() && isDigit(css[e])) ++e;
      }
    }
    std::string token(css.substr(b, e - b));
    // Font sizes compound down the tree: relative ones stay small, absolute ones a screen high.
    double cap = maxNumber;
    if (property == "font-size" || property == "font") {
      std::string unit;
      // Looks ahead at the unit without consuming it; the main loop copies it after the number. So
      // "font-size: 20em" becomes 8em, and 900% becomes 800%.
      for (size_t k = e; k < css.size() && k < e + 4 && (isAlpha(css[k]) || css[k] == '%'); ++k) unit += lower(css[k]);
      if (unit == "em" || unit == "rem" || unit == "ex" || unit == "ch")
        cap = std::min(cap, kMaxFontScale);
      else if (unit == "%")
        cap = std::min(cap, kMaxFontScale * 100);
      else
        cap = std::min(cap, kMaxFontPx);
    }
    double v = std::strtod(token.c_str(), nullptr);
    // Written as a negation so that a NaN would be replaced as well. A number too large for a
    // double reads as infinity and is cut to the cap, keeping its minus sign.
    if (!(std::fabs(v) <= cap)) {
      out += (token[0] == '-' ? "-" : "") + number(cap);
    } else {
      out += token;
    }
    i = e;
  }
  return out;
}

// Returns the reason for refusal, or an empty string when the sheet passes. rules and work are
// added to, not reset.
std::string checkCss(std::string_view css, const PageLimits& lim, int depth, int elements, int& rules, double& work) {
  size_t i = 0;
  while (i < css.size()) {
    char c = css[i];
    // This also passes over the '}' of a condition block, whose rules were read in place.
    if (isSpace(c) || c == '}' || c == ';') {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < css.size() && css[i + 1] == '*') {
      size_t e = css.find("*/", i + 2);
      i = e == std::string_view::npos ? css.size() : e + 2;
      continue;
    }
    // The prelude: up to '{', or ';' for a statement.
    size_t b = i;
    // Inside parentheses a ';' or a brace does not end the prelude, as in an unquoted url(...).
    int parens = 0;
    for (; i < css.size(); ++i) {
      char d = css[i];
      if (d == '"' || d == '\'') {
        size_t e = css.find(d, i + 1);
        i = e == std::string_view::npos ? css.size() - 1 : e;
      } else if (d == '(') {
        ++parens;
      } else if (d == ')' && parens > 0) {
        --parens;
      } else if (parens == 0 && (d == '{' || d == ';' || d == '}')) {
        break;
      }
    }
    if (i >= css.size()) break;
    // A statement such as @import, or a stray '}': the main loop steps over the character that
    // ended it.
    if (css[i] != '{') continue;
    // Counted before the kind is known, so at-rules with a block count as well, including @media
    // itself.
    if (++rules > lim.maxCssRules) return "style sheets of over " + std::to_string(lim.maxCssRules) + " rules";
    std::string_view prelude = trim(css.substr(b, i - b));
    if (!prelude.empty() && prelude[0] == '@') {
      // Rules inside a condition are read as rules; other at-rules' blocks are skipped.
      std::string at;
      for (size_t k = 1; k < prelude.size() && isNameChar(prelude[k]); ++k) at += lower(prelude[k]);
      if (at == "media" || at == "supports" || at == "document") {
        // Steps just inside the '{', so the rules within are checked like those outside.
        ++i;
        continue;
      }
      i = skipBlock(css, i);
      continue;
    }
    size_t start = 0;
    int level = 0;
    // Runs one past the end so that the last selector, which no comma follows, is handled too.
    // Commas in parentheses do not split: ":is(a, b)" is one selector.
    for (size_t k = 0; k <= prelude.size(); ++k) {
      if (k < prelude.size() && prelude[k] == '(') ++level;
      if (k < prelude.size() && prelude[k] == ')' && level > 0) --level;
      if (k < prelude.size() && (prelude[k] != ',' || level > 0)) continue;
      std::string_view sel = trim(prelude.substr(start, k - start));
      start = k + 1;
      if (int(sel.size()) > lim.maxSelectorLength)
        return "a selector of " + std::to_string(sel.size()) + " characters, over " +
               std::to_string(lim.maxSelectorLength);
      int combinators = 0;
      // Each selector may be tried on every element: with 200 elements at depth 10, "ul li a" adds
      // 200 * 100 = 20000 steps.
      work += double(std::max(elements, 1)) * selectorCost(sel, depth, elements, combinators);
      if (combinators > lim.maxCombinators)
        return "a selector of " + std::to_string(combinators) + " combinators, over " +
               std::to_string(lim.maxCombinators);
      // The negation also refuses a sum that is not a number.
      if (!(work <= lim.maxSelectorWork))
        return "selectors that would take over " + number(lim.maxSelectorWork) + " matching steps";
    }
    i = skipBlock(css, i);
  }
  return "";
}

PageCheck checkPage(std::string_view html, const PageLimits& limits) { return Scanner(html, limits).run(); }

}  // namespace rt
