/*
 * Turns a small markup into plain text with format spans, and writes such text back as markup.
 * parse scans the input once and gathers literal bytes in a run, which it hands to Builder before
 * it acts on a tag, comment or line break, so the bytes keep the format in force when they were
 * read. A stack of complete formats handles nesting, while Builder merges equal neighbouring spans
 * and holds back the break owed by a closed paragraph. format goes the other way and cuts the
 * spans at line ends.
 */
#include "runtime/display/HtmlText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "runtime/display/Utf8.h"

namespace rt {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which UTF-8
// bytes become where char is signed.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  std::vector<std::pair<std::string, std::string>> attrs;  // names lower case, values decoded
};

// Decodes the entity starting at s[i] == '&'; returns the bytes used (0 when it is no entity).
size_t decodeEntity(std::string_view s, size_t i, std::string& out) {
  size_t semi = s.find(';', i + 1);
  // At most nine characters may stand between '&' and ';', enough for the highest code point in
  // either notation, "&#x10FFFF;" or "&#1114111;". A ';' further along in ordinary text is thus
  // not taken for the end of an entity.
  if (semi == std::string_view::npos || semi - i > 10) return 0;
  std::string_view name = s.substr(i + 1, semi - i - 1);
  if (name.empty()) return 0;
  if (name[0] == '#') {
    uint32_t cp = 0;
    const char* b = name.data() + 1;
    const char* e = name.data() + name.size();
    int base = 10;
    if (b < e && (*b == 'x' || *b == 'X')) ++b, base = 16;
    auto r = std::from_chars(b, e, cp, base);
    // The digits must fill the whole name: "&#;", "&#x;" and "&#12a;" all return 0, and the caller
    // then keeps the '&' as text.
    if (b == e || r.ec != std::errc() || r.ptr != e) return 0;
    Utf8::append(out, cp);
    return semi - i + 1;
  }
  static const std::pair<const char*, const char*> named[] = {{"lt", "<"},    {"gt", ">"},   {"amp", "&"},
                                                              {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  // Named entities match in any letter case, so "&LT;" works like "&lt;".
  std::string n = lower(name);
  for (auto& [k, v] : named)
    if (n == k) {
      out += v;
      return semi - i + 1;
    }
  return 0;
}

std::string decodeText(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&')
      if (size_t used = decodeEntity(s, i, out)) {
        // The loop's own ++i supplies the last step: "&lt;" uses 4 bytes, so i moves by 3 here and
        // by 1 there.
        i += used - 1;
        continue;
      }
    out += s[i];
  }
  return out;
}

// body is what lies between '<' and '>'.
std::optional<Tag> parseTag(std::string_view body) {
  Tag t;
  size_t i = 0;
  auto skipSpace = [&] {
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
  };
  // As in HTML, "< 2" or "<=" is text: a tag name follows '<' (or "</") at once, with a letter.
  if (i < body.size() && body[i] == '/') t.closing = true, ++i;
  if (i >= body.size() || !std::isalpha(static_cast<unsigned char>(body[i]))) return std::nullopt;
  size_t start = i;
  while (i < body.size() && (std::isalnum(static_cast<unsigned char>(body[i])) || body[i] == '_')) ++i;
  if (i == start) return std::nullopt;
  t.name = lower(body.substr(start, i - start));
  while (true) {
    skipSpace();
    // A '/' outside quotes ends the attributes, which is how "br/" and "br /" both come out as a
    // plain br.
    if (i >= body.size() || body[i] == '/') break;
    size_t ns = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '=' && body[i] != '/')
      ++i;
    std::string name = lower(body.substr(ns, i - ns));
    // The name is empty when a stray '=' stands here. Stepping over it is what keeps the loop from
    // spinning on the same byte.
    if (name.empty()) {
      ++i;
      continue;
    }
    skipSpace();
    std::string value;
    if (i < body.size() && body[i] == '=') {
      ++i;
      skipSpace();
      // A quoted value may hold spaces and '/'. If the closing quote is missing, the value runs to
      // the end of the body.
      if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
        char q = body[i++];
        size_t vs = i;
        while (i < body.size() && body[i] != q) ++i;
        value = decodeText(body.substr(vs, i - vs));
        if (i < body.size()) ++i;
      } else {
        size_t vs = i;
        while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
        value = decodeText(body.substr(vs, i - vs));
      }
    }
    t.attrs.emplace_back(std::move(name), std::move(value));
  }
  return t;
}

// Appends text and its spans together. As put is the one place that adds bytes, the spans stay in
// order and cover the text without gaps, line breaks included.
class Builder {
 public:
  explicit Builder(StyledText& out) : out_(out) {}
  void text(std::string_view bytes, const CharFormat& f) {
    // This return must come before flushPending: parse often flushes an empty run, and that must
    // not release a break still waiting for real content.
    if (bytes.empty()) return;
    flushPending(f);
    put(bytes, f);
  }
  void lineBreak(const CharFormat& f) {
    // The owed break goes out first, then this one, so "<p>a</p><br>b" becomes "a\n\nb".
    flushPending(f);
    put("\n", f);
  }
  // A paragraph ends: a break follows if anything comes after it, unless its text already
  // ended with one ("name : body\r</p><p>…" is one line each). An empty paragraph is an empty line.
  void endParagraph() {
    const std::string& t = out_.text;
    // The first test catches an empty paragraph: in "<p></p><p>x</p>" the size is still 0 at the
    // first end, so a break is owed and the result is "\nx".
    pending_ = t.size() == paragraphStart_ || (!t.empty() && t.back() != '\n');
  }
  void startParagraph(const CharFormat& f) {
    // An owed break and unfinished text before the tag lead to one break between them, never two.
    // "a<p>b" gives "a\nb" though no paragraph was closed.
    if (pending_ || (!out_.text.empty() && out_.text.back() != '\n')) {
      pending_ = false;
      put("\n", f);
    }
    paragraphStart_ = out_.text.size();
  }

 private:
  void flushPending(const CharFormat& f) {
    if (!pending_) return;
    pending_ = false;
    put("\n", f);
  }
  void put(std::string_view bytes, const CharFormat& f) {
    size_t at = out_.text.size();
    out_.text.append(bytes);
    // Spans are half-open byte ranges. The last one grows when the format is equal and it ends
    // where the new bytes begin.
    if (!out_.spans.empty() && out_.spans.back().format == f && out_.spans.back().end == at)
      out_.spans.back().end = out_.text.size();
    else
      out_.spans.push_back({at, out_.text.size(), f});
  }
  StyledText& out_;
  bool pending_ = false;
  // Before the first <p> this matches no text size, so a stray </p> at the very start owes no
  // break.
  size_t paragraphStart_ = std::string::npos;
};

// A signed value is relative to the current size: with 24 in force, "+2" gives 26, while "-30"
// gives -6 and is refused. The sign is stripped by hand because from_chars does not accept a
// leading '+'. Trailing characters, as in "12px", also give nullopt.
std::optional<double> parseSize(std::string_view v, double current) {
  if (v.empty()) return std::nullopt;
  int sign = 0;
  if (v[0] == '+' || v[0] == '-') sign = v[0] == '+' ? 1 : -1, v.remove_prefix(1);
  double n = 0;
  auto r = std::from_chars(v.data(), v.data() + v.size(), n);
  if (r.ec != std::errc() || r.ptr != v.data() + v.size()) return std::nullopt;
  double size = sign == 0 ? n : current + sign * n;
  if (size <= 0) return std::nullopt;
  return size;
}

}  // namespace

std::optional<uint32_t> HtmlText::parseColor(std::string_view s) {
  if (s.size() == 7 && s[0] == '#')
    s.remove_prefix(1);
  else if (s.size() == 8 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    s.remove_prefix(2);
  else
    return std::nullopt;
  uint32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::string HtmlText::colorString(uint32_t rgb) {
  char buf[8];
  // The mask keeps the result to six digits, so '#', the digits and the terminator fill the eight
  // bytes exactly.
  std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
  return buf;
}

std::string HtmlText::numberString(double v) {
  char buf[32];
  // Six significant digits without trailing zeros. A large value turns to exponent form, 1000000
  // to "1e+06", which parseSize can still read.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string HtmlText::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      // Quotes are escaped because format places font names inside double-quoted attributes.
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

StyledText HtmlText::parse(std::string_view html, const CharFormat& base) {
  StyledText out;
  Builder b(out);
  struct Frame {
    // Each frame holds the whole resulting format, not a change to it, so dropping frames is
    // enough to restore the outer one.
    std::string tag;
    CharFormat format;
  };
  std::vector<Frame> stack;
  auto current = [&]() -> const CharFormat& { return stack.empty() ? base : stack.back().format; };
  // Closes the innermost open tag of that name along with everything opened inside it; with no
  // match the stack stays as it is. In "<b><font>x</b>y" the y is back in the base format and a
  // later </font> does nothing.
  auto popTo = [&](const std::string& tag) {
    for (size_t k = stack.size(); k-- > 0;)
      if (stack[k].tag == tag) {
        stack.resize(k);
        return;
      }
  };

  size_t i = 0;
  std::string run;
  auto flushRun = [&] {
    b.text(run, current());
    run.clear();
  };
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      if (html.compare(i, 4, "<!--") == 0) {
        size_t endc = html.find("-->", i + 4);
        // An unterminated comment falls through to parseTag, which refuses '!' as a name, so its
        // '<' ends up as text.
        if (endc != std::string_view::npos) {
          flushRun();
          i = endc + 3;
          continue;
        }
      }
      size_t close = html.find('>', i + 1);
      std::optional<Tag> tag;
      if (close != std::string_view::npos) tag = parseTag(html.substr(i + 1, close - i - 1));
      if (!tag) {
        run += c;
        ++i;
        continue;
      }
      // Must precede any change to the stack, since the run is given whatever format is current at
      // the flush.
      flushRun();
      i = close + 1;
      const std::string& n = tag->name;
      if (n == "br") {
        b.lineBreak(current());
      } else if (n == "p") {
        if (tag->closing) {
          popTo("p");
          b.endParagraph();
        } else {
          b.startParagraph(current());
          for (auto& [k, v] : tag->attrs)
            if (k == "align" && !out.align) {
              std::string a = lower(v);
              if (a == "left") out.align = TextAlign::Left;
              if (a == "center") out.align = TextAlign::Center;
              if (a == "right") out.align = TextAlign::Right;
            }
          // The format is unchanged, but the frame lets </p> also close tags left open inside the
          // paragraph.
          stack.push_back({"p", current()});
        }
      } else if (tag->closing) {
        popTo(n);
      } else if (n == "img") {
        // Inline pictures are not part of the subset.
      } else {
        // Unknown tags get a frame too, with the format unchanged, so that their closing tags pair
        // up. Malformed font attributes leave the inherited value in place.
        CharFormat f = current();
        if (n == "font") {
          for (auto& [k, v] : tag->attrs) {
            if (k == "face" && !v.empty()) f.font = v;
            if (k == "size")
              if (auto s = parseSize(v, f.size)) f.size = *s;
            if (k == "color")
              if (auto col = parseColor(v)) f.color = *col;
          }
        } else if (n == "b") {
          f.bold = true;
        }
        stack.push_back({n, f});
      }
      continue;
    }
    if (c == '&') {
      std::string decoded;
      if (size_t used = decodeEntity(html, i, decoded)) {
        // Decoded bytes go straight into the run and are not scanned again, so "&lt;b&gt;" stays
        // the text "<b>".
        run += decoded;
        i += used;
        continue;
      }
    }
    if (c == '\r' || c == '\n') {
      flushRun();
      b.lineBreak(current());
      i += (c == '\r' && i + 1 < html.size() && html[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    run += c;
    ++i;
  }
  flushRun();
  return out;
}

std::string HtmlText::format(const std::string& text, const std::vector<TextSpan>& spans, const CharFormat& emptyFormat,
                             TextAlign align) {
  const char* alignName = align == TextAlign::Center ? "center" : align == TextAlign::Right ? "right" : "left";
  auto open = [](const CharFormat& f) {
    std::string s = "<font face=\"" + escape(f.font) + "\" size=\"" + numberString(f.size) + "\" color=\"" +
                    colorString(f.color) + "\">";
    if (f.bold) s += "<b>";
    return s;
  };
  auto close = [](const CharFormat& f) { return std::string(f.bold ? "</b></font>" : "</font>"); };
  // The format at a byte: the run covering it, else the one before, else emptyFormat.
  auto formatAt = [&](size_t at) -> const CharFormat& {
    // Relies on the spans being sorted by begin: the last one starting at or before the byte wins.
    const CharFormat* f = &emptyFormat;
    for (const TextSpan& s : spans) {
      if (s.begin > at) break;
      f = &s.format;
    }
    return *f;
  };

  std::string out;
  size_t lineStart = 0;
  while (true) {
    size_t lineEnd = text.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text.size();
    out += "<p align=\"";
    out += alignName;
    out += "\">";
    if (lineEnd == lineStart) {
      const CharFormat& f = formatAt(lineStart);
      out += open(f) + close(f);
    } else {
      for (const TextSpan& s : spans) {
        // Clips the span to this line, leaving the '\n' out. For "ab\ncd" with one span 0 to 5,
        // the lines get bytes 0 to 2 and 3 to 5.
        size_t b = std::max(s.begin, lineStart), e = std::min(s.end, lineEnd);
        if (b >= e) continue;
        out += open(s.format) + escape(std::string_view(text).substr(b, e - b)) + close(s.format);
      }
    }
    out += "</p>";
    // Checked after the paragraph is written, so empty text still gives one paragraph and "a\n"
    // gives two, the second empty.
    if (lineEnd >= text.size()) break;
    lineStart = lineEnd + 1;
  }
  return out;
}

}  // namespace rt
