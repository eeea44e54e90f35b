/*
 * Keeps a UTF-8 text with format runs in byte offsets and turns both into positioned lines on
 * demand. Changes to text, runs or box pass through invalidate(), which only marks the layout
 * stale. The measuring calls go through ensureLayout(), which rebuilds layout_, lines_ and box_
 * together, so several changes in a row cost one layout. Callers count in characters:
 * checkedRange() converts their indices to bytes on the way in, and ensureLayout() converts line
 * positions back on the way out.
 */
#include "runtime/display/TextField.h"

#include <algorithm>

#include "runtime/display/Errors.h"
#include "runtime/display/HtmlText.h"
#include "runtime/display/Utf8.h"

namespace rt {

namespace {

// Works byte by byte, which is sound because a CR byte never occurs inside a multi-byte UTF-8
// character. For example, "a\r\nb\rc" becomes "a\nb\nc".
std::string normalizeBreaks(std::string t) {
  if (t.find('\r') == std::string::npos) return t;
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      out += '\n';
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else {
      out += t[i];
    }
  }
  return out;
}

// A name that is not recognised falls back to None, so the box then keeps its designed size.
TextField::AutoSize autoSizeFrom(const std::string& s) {
  if (s == "left") return TextField::AutoSize::Left;
  if (s == "center") return TextField::AutoSize::Center;
  if (s == "right") return TextField::AutoSize::Right;
  return TextField::AutoSize::None;
}
const char* autoSizeName(TextField::AutoSize a) {
  switch (a) {
    case TextField::AutoSize::Left: return "left";
    case TextField::AutoSize::Center: return "center";
    case TextField::AutoSize::Right: return "right";
    case TextField::AutoSize::None: break;
  }
  return "none";
}
TextAlign alignFrom(const std::string& s) {
  if (s == "center") return TextAlign::Center;
  if (s == "right") return TextAlign::Right;
  return TextAlign::Left;
}
const char* alignName(TextAlign a) {
  return a == TextAlign::Center ? "center" : a == TextAlign::Right ? "right" : "left";
}

// Unset fields leave the run as it is, and so does a size of zero or less. Colour keeps its low 24
// bits: 0xFF112233 is stored as 0x112233.
void apply(CharFormat& c, const TextFormat& f) {
  if (f.font) c.font = f.font->empty() ? TextEngine::defaultFont() : *f.font;
  if (f.size && *f.size > 0) c.size = *f.size;
  if (f.color) c.color = *f.color & 0xFFFFFF;
  if (f.bold) c.bold = *f.bold;
}

// Expects runs in text order. Empty runs go first, so they cannot keep equal neighbours apart:
// [0,3) bold, [3,3) plain, [3,5) bold becomes [0,5) bold.
void mergeAdjacent(std::vector<TextSpan>& spans) {
  std::vector<TextSpan> out;
  out.reserve(spans.size());
  for (TextSpan& s : spans) {
    if (s.begin >= s.end) continue;
    if (!out.empty() && out.back().end == s.begin && out.back().format == s.format)
      out.back().end = s.end;
    else
      out.push_back(std::move(s));
  }
  spans = std::move(out);
}

}  // namespace

TextField::TextField() : TextField(TextFieldDef{}) {}

// def_.text is only the starting text; later changes go to text_ and leave it alone. Both setters
// build their runs from baseFormat(), so def_ has to be filled before they are called.
TextField::TextField(const TextFieldDef& def)
    : def_(def), autoSize_(autoSizeFrom(def.autoSize)), align_(alignFrom(def.align)) {
  if (def_.html)
    setHtmlText(def_.text);
  else
    setText(def_.text);
}

TextField::~TextField() = default;

CharFormat TextField::baseFormat() const {
  return CharFormat{def_.font.empty() ? TextEngine::defaultFont() : def_.font, def_.size, def_.color & 0xFFFFFF,
                    def_.bold};
}

// The old layout_ stays allocated until the next measurement, so its presence alone does not mean
// it is current.
void TextField::invalidate() {
  dirty_ = true;
  noteChanged();
}

// A box that does not follow its text needs no layout (hit tests and bounds stay cheap).
double TextField::fieldWidth() const { return contentBounds().width; }
double TextField::fieldHeight() const { return contentBounds().height; }

void TextField::setFieldSize(double w, double h) {
  if (def_.width == w && def_.height == h) return;
  def_.width = w;
  def_.height = h;
  invalidate();
}

void TextField::setMultiline(bool v) {
  if (def_.multiline == v) return;
  def_.multiline = v;
  invalidate();
}

void TextField::setWordWrap(bool v) {
  if (def_.wordWrap == v) return;
  def_.wordWrap = v;
  invalidate();
}

void TextField::setAutoSize(AutoSize a) {
  if (autoSize_ == a) return;
  autoSize_ = a;
  // The mode is held twice, as an enum and as the name in def_, and format() exposes the latter,
  // so both change together.
  def_.autoSize = autoSizeName(a);
  invalidate();
}

TextFormat TextField::defaultTextFormat() const {
  CharFormat b = baseFormat();
  return TextFormat{b.font, b.size, b.color, b.bold, align_, def_.leading};
}

// Alignment and leading belong to the whole field, whichever call sets them.
void TextField::applyFieldFormat(const TextFormat& f) {
  if (f.align && *f.align != align_) {
    align_ = *f.align;
    def_.align = alignName(align_);
    invalidate();
  }
  if (f.leading && *f.leading != def_.leading) {
    def_.leading = *f.leading;
    invalidate();
  }
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
  // An empty family is stored as it is; baseFormat() replaces it with the default font when a run
  // is made.
  if (f.font) def_.font = *f.font;
  if (f.size && *f.size > 0) def_.size = *f.size;
  if (f.color) def_.color = *f.color & 0xFFFFFF;
  if (f.bold) def_.bold = *f.bold;
  applyFieldFormat(f);
  // An empty field is measured in the default format.
  if (text_.empty()) invalidate();
}

void TextField::replaceContent(std::string text, std::vector<TextSpan> spans) {
  // Runs are compared too: setting the same text after a change of default format must still cause
  // a new layout, while a true repeat costs none.
  if (text == text_ && spans == spans_) return;
  text_ = std::move(text);
  spans_ = std::move(spans);
  invalidate();
}

void TextField::setText(std::string t) {
  t = normalizeBreaks(std::move(t));
  std::vector<TextSpan> spans;
  if (!t.empty()) spans.push_back({0, t.size(), baseFormat()});
  replaceContent(std::move(t), std::move(spans));
}

void TextField::appendText(const std::string& t) {
  std::string add = normalizeBreaks(t);
  if (add.empty()) return;
  std::string text = text_ + add;
  std::vector<TextSpan> spans = spans_;
  // text_ still holds the old text here, so its size is where the new run begins. With 5 bytes
  // present and 3 added the run is [5,8), and it joins the previous run if the formats match.
  spans.push_back({text_.size(), text.size(), baseFormat()});
  mergeAdjacent(spans);
  replaceContent(std::move(text), std::move(spans));
}

std::string TextField::htmlText() const { return HtmlText::format(text_, spans_, baseFormat(), align_); }

void TextField::setHtmlText(const std::string& html) {
  StyledText parsed = HtmlText::parse(html, baseFormat());
  if (parsed.align && *parsed.align != align_) {
    align_ = *parsed.align;
    def_.align = alignName(align_);
    // Needed separately, because replaceContent() returns early when only the alignment differs.
    invalidate();
  }
  replaceContent(std::move(parsed.text), std::move(parsed.spans));
}

int TextField::length() const { return static_cast<int>(Utf8::length(text_)); }

// Returns the end as a byte offset and the beginning through byteBegin. In a text of 5 characters,
// begin -1 gives [0,5) whatever end is, (2,-1) gives [2,3), and (5,-1) becomes [5,6) and throws.
size_t TextField::checkedRange(int begin, int end, size_t& byteBegin, const char* op) const {
  int len = length();
  if (begin == -1) {
    begin = 0;
    end = len;
  } else if (end == -1) {
    end = begin + 1;
  }
  if (begin < 0 || end < begin || end > len)
    throw ProgrammingError(std::string(op) + ": characters [" + std::to_string(begin) + ", " + std::to_string(end) +
                           ") are outside the text of " + path() + " (" + std::to_string(len) + " characters)");
  // Converted only after the check, so both indices lie within the text. In "aéb", characters
  // [1,2) become bytes [1,3).
  byteBegin = Utf8::offsetOf(text_, static_cast<size_t>(begin));
  return Utf8::offsetOf(text_, static_cast<size_t>(end));
}

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
  size_t b = 0;
  size_t e = checkedRange(begin, end, b, "setTextFormat");
  // Comes before the empty-range return, so alignment and leading also take effect on a field
  // without text.
  applyFieldFormat(f);
  if (b >= e) return;
  std::vector<TextSpan> spans;
  spans.reserve(spans_.size() + 2);
  for (const TextSpan& s : spans_) {
    if (s.end <= b || s.begin >= e) {
      spans.push_back(s);
      continue;
    }
    // A run that crosses a range edge is cut there and only the middle part gets the new format.
    // Run [0,10) with range [3,6) gives [0,3), [3,6) and [6,10), which is why two extra places are
    // reserved.
    if (s.begin < b) spans.push_back({s.begin, b, s.format});
    TextSpan mid{std::max(s.begin, b), std::min(s.end, e), s.format};
    apply(mid.format, f);
    spans.push_back(mid);
    if (s.end > e) spans.push_back({e, s.end, s.format});
  }
  // Merging also undoes cuts that changed nothing, so the comparison below recognises a format
  // that was already in force.
  mergeAdjacent(spans);
  if (spans == spans_) return;
  spans_ = std::move(spans);
  invalidate();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
  size_t b = 0;
  size_t e = checkedRange(begin, end, b, "getTextFormat");
  TextFormat out;
  out.align = align_;
  out.leading = def_.leading;
  bool first = true;
  for (const TextSpan& s : spans_) {
    if (s.end <= b || s.begin >= e) continue;
    const CharFormat& c = s.format;
    if (first) {
      out.font = c.font, out.size = c.size, out.color = c.color, out.bold = c.bold;
      first = false;
      continue;
    }
    // A field once unset stays unset: sizes 12, 20, 12 are reported as mixed even though the last
    // equals the first.
    if (out.font && *out.font != c.font) out.font.reset();
    if (out.size && *out.size != c.size) out.size.reset();
    if (out.color && *out.color != c.color) out.color.reset();
    if (out.bold && *out.bold != c.bold) out.bold.reset();
  }
  // No run overlaps the range, as with an empty text, so the answer is the format new text would
  // get.
  if (first) {
    CharFormat c = baseFormat();
    out.font = c.font, out.size = c.size, out.color = c.color, out.bold = c.bold;
  }
  return out;
}

void TextField::ensureLayout() const {
  if (!dirty_ && layout_) return;
  TextLayoutInput in;
  in.text = text_;
  // A space takes one byte just like the line break, so run and line offsets still fit text_.
  if (!def_.multiline) std::replace(in.text.begin(), in.text.end(), '\n', ' ');
  in.spans = spans_;
  in.baseFormat = baseFormat();
  // Zero is what an unwrapped field passes, so a wrapping box of 4 pixels or less is held at 1
  // rather than reaching zero or below.
  in.wrapWidth = def_.wordWrap ? std::max(1.0, def_.width - 2 * kGutter) : 0;
  in.leading = def_.leading;
  layout_ = TextEngine::current().layout(in);

  double w = def_.width, h = def_.height, x = 0;
  if (autoSize_ != AutoSize::None) {
    h = layout_->height() + 2 * kGutter;
    if (!def_.wordWrap) {
      w = layout_->width() + 2 * kGutter;
      // For a designed width of 100 and text 56 wide, w is 60 and x is 20 for Center, 40 for
      // Right. Text wider than the design makes x negative, so the box grows to the left as well.
      if (autoSize_ == AutoSize::Center) x = (def_.width - w) / 2;
      if (autoSize_ == AutoSize::Right) x = def_.width - w;
    }
  }
  box_ = {x, 0, w, h};

  const auto& src = layout_->lines();
  lines_.clear();
  lines_.reserve(src.size());
  double avail = w - 2 * kGutter;
  // Lines come in text order: count characters up to each line's first byte as we go.
  std::string_view all(text_);
  size_t scanned = 0, chars = 0;
  for (const TextLineMetrics& l : src) {
    TextLineMetrics m = l;
    // Never negative, so a line too wide for the box starts at the left gutter under every
    // alignment. With 96 available and a line of 40, Center shifts by 28 and the line starts at x
    // + 30.
    double spare = std::max(0.0, avail - l.width);
    double offset = align_ == TextAlign::Center ? spare / 2 : align_ == TextAlign::Right ? spare : 0;
    m.x = x + kGutter + offset;
    m.y = kGutter + l.y;
    // The clamp keeps the offset from moving backwards or past the text, either of which would
    // break the substr calls. In "é\nab" the second line begins at byte 3 and is reported as
    // character 2.
    size_t begin = std::clamp(l.begin, scanned, all.size());
    chars += Utf8::length(all.substr(scanned, begin - scanned));
    scanned = begin;
    m.begin = chars;
    m.length = Utf8::length(all.substr(begin, l.length));
    lines_.push_back(m);
  }
  // Cleared last, so if the engine throws, the next measurement tries again.
  dirty_ = false;
}

double TextField::textWidth() const {
  ensureLayout();
  return layout_->width();
}
double TextField::textHeight() const {
  ensureLayout();
  return layout_->height();
}
int TextField::numLines() const {
  ensureLayout();
  return static_cast<int>(lines_.size());
}

void TextField::checkLine(int line, const char* op) const {
  // numLines() brings the layout up to date, so callers may read lines_ and layout_ right after
  // this check.
  if (line < 0 || line >= numLines())
    throw ProgrammingError(std::string(op) + ": line " + std::to_string(line) + " of " + path() + " does not exist (" +
                           std::to_string(numLines()) + " lines)");
}

TextLineMetrics TextField::lineMetrics(int line) const {
  checkLine(line, "lineMetrics");
  return lines_[static_cast<size_t>(line)];
}

std::string TextField::lineText(int line) const {
  checkLine(line, "lineText");
  // Uses the engine's own lines because their offsets are bytes; those in lines_ count characters
  // and would cut multi-byte text in the wrong place.
  const TextLineMetrics& l = layout_->lines()[static_cast<size_t>(line)];
  size_t begin = std::min(l.begin, text_.size());
  return text_.substr(begin, std::min(l.length, text_.size() - begin));
}

// The reference holds only until a measurement after the next change, which replaces the layout
// object.
const TextLayout& TextField::layout() const {
  ensureLayout();
  return *layout_;
}

Rect TextField::contentBounds() const {
  if (autoSize_ == AutoSize::None) return {0, 0, def_.width, def_.height};
  ensureLayout();
  return box_;
}

}  // namespace rt
