/*
 * Queued text is held as four parallel arrays, one element per character: the character, its
 * colour, its size and whether the next one is joined to it. addText fills them and writeStart
 * arms the ticking. Each writeLoop call then moves charCnt through the queue, adds formatted
 * characters to lineArray and has redraw rebuild the field's whole markup. A second field,
 * measure_, tries each line out unseen before it is accepted. Words, colours and hidden pauses
 * must be registered before the text they apply to is added.
 */
#include "story/TextWrite.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "runtime/display/HtmlText.h"
#include "util/MyUtil.h"

namespace qm {

std::vector<std::string> TextWrite::characters(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: あ starts with 0xE3, and 0xE3 >> 4 is 14, so three bytes. A
    // stray continuation byte counts as a character of its own, so the loop moves on even in
    // malformed text.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is shortened to the bytes that are left.
    if (i + n > text.size()) n = text.size() - i;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

TextWrite::TextWrite(rt::TextField* target) : targetTextField(target) {
  // Learn the field's designed format from the markup it writes around one character.
  std::string saved = target->htmlText();
  target->setText("あ");
  std::string probe = target->htmlText();
  size_t at = probe.find("あ");
  tag_start = probe.substr(0, at);
  // If the probe character is not found, tag_start takes the whole markup and tag_end stays empty.
  tag_end = at == std::string::npos ? std::string() : probe.substr(at + std::string("あ").size());
  std::smatch m;
  // The backslash keeps the raw string from ending at the group's parenthesis. Without a match
  // defFontSize keeps its default.
  if (std::regex_search(tag_start, m, std::regex(R"(size="([0-9.]+)\")"))) defFontSize = std::atof(m[1].str().c_str());
  target->setWordWrap(false);
  target->setHtmlText(saved);

  measure_ = std::make_unique<rt::TextField>(target->format());
  measure_->setFieldSize(target->fieldWidth(), target->fieldHeight());
  measure_->setWordWrap(false);
  measure_->setAutoSize(rt::TextField::AutoSize::None);

  // How many lines fit in the field's height.
  std::string lines = "あ";
  // Each pass tries count + 1 lines. In a field with room for three, the trials with two and three
  // lines fit, the one with four does not, and count stays 3. The limit of 200 ends the loop for a
  // height that is never exceeded.
  int count = 1;
  while (true) {
    measure_->setHtmlText(tag_start + lines + "<br>あ" + tag_end);
    if (measure_->textHeight() > target->fieldHeight() - 2 * rt::TextField::kGutter || count > 200) break;
    lines += "<br>あ";
    ++count;
  }
  lineMax = std::max(1, count);
  lineArray.assign(1, "");
}

TextWrite::~TextWrite() = default;

// The first registration of a word wins; a new colour for it needs clearColor first. A fontSize of
// 0 leaves the size to the surrounding markup. An empty word is refused because addText reads the
// first character of each one.
void TextWrite::setColor(const std::string& word, const std::string& rgb, double fontSize) {
  if (word.empty()) return;
  std::vector<std::string> chars = characters(word);
  for (const ColorWord& w : colorWords_)
    if (w.chars == chars) return;
  colorWords_.push_back({chars, rgb, fontSize});
}

void TextWrite::setKeepTogether(const std::string& word) {
  std::vector<std::string> chars = characters(word);
  // A single character has no following character to be joined to.
  if (chars.size() < 2) return;
  for (const auto& w : keepWords_)
    if (w == chars) return;
  keepWords_.push_back(chars);
}

void TextWrite::addText(const std::string& text, bool lineBreak) {
  std::string t = MyUtil::trim(text);
  // CR LF, CR and LF all become one break mark.
  std::string normalised;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\r') {
      normalised += BREAK_MARK;
      if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
    } else if (t[i] == '\n') {
      normalised += BREAK_MARK;
    } else {
      normalised += t[i];
    }
  }
  std::vector<std::string> added = characters(normalised);
  // The break separates this text from what is already queued, so the first text added opens
  // without one. The four arrays must grow together, here and below.
  if (lineBreak && !retArray.empty()) {
    retArray.push_back(BREAK_MARK);
    colorCharArray.push_back("");
    sizeCharArray.push_back(0);
    joinMojiArray.push_back(false);
  }
  // Both searches below start here, so a word is not matched across two addText calls.
  size_t first = retArray.size();
  for (const std::string& c : added) {
    retArray.push_back(c);
    colorCharArray.push_back("");
    sizeCharArray.push_back(0);
    joinMojiArray.push_back(false);
  }
  // All but the last character of a match are flagged: a three-character word found at i sets i
  // and i + 1. The match must be unbroken, so a hidden pause queued inside the word prevents the
  // joining.
  for (const auto& word : keepWords_)
    for (size_t i = first; i + word.size() <= retArray.size(); ++i)
      if (std::equal(word.begin(), word.end(), retArray.begin() + long(i)))
        for (size_t k = 0; k + 1 < word.size(); ++k) joinMojiArray[i + k] = true;
  // Colour every occurrence of a registered word inside the added text; hidden pauses in the text
  // are stepped over, line breaks are not (a name split by a break stays plain).
  for (const ColorWord& w : colorWords_) {
    for (size_t i = first; i < retArray.size(); ++i) {
      if (retArray[i] != w.chars[0]) continue;
      std::vector<size_t> hit{i};
      size_t pos = i + 1;
      bool ok = true;
      for (size_t k = 1; k < w.chars.size(); ++k) {
        while (pos < retArray.size() && unshownWaitArray.count(retArray[pos])) ++pos;
        if (pos >= retArray.size() || retArray[pos] != w.chars[k]) {
          ok = false;
          break;
        }
        hit.push_back(pos++);
      }
      if (!ok) continue;
      // Only the word's own characters are in hit, not the pauses stepped over. Where words
      // overlap, the one registered later overwrites the colour.
      for (size_t h : hit) {
        colorCharArray[h] = w.rgb;
        sizeCharArray[h] = w.size;
      }
    }
  }
}

void TextWrite::writeStart() {
  if (startFlg == 1) return;
  startFlg = 1;
  waitMax = defaultWait;
  // With the wait already used up, the first tick writes at once.
  waitCnt = waitMax;
}

std::string TextWrite::formatted(size_t i) const {
  // The queue holds plain text, so it is escaped before it becomes part of the markup.
  std::string c = rt::HtmlText::escape(retArray[i]);
  if (colorCharArray[i].empty()) return c;
  std::string attrs = "color=\"" + colorCharArray[i] + "\"";
  if (sizeCharArray[i] > 0) attrs += " size=\"" + rt::HtmlText::numberString(sizeCharArray[i]) + "\"";
  return "<font " + attrs + ">" + c + "</font>";
}

bool TextWrite::isClosingMark(const std::string& c) {
  // "…" and "—" are here too: a pair of them ("……", "——") then never parts across lines.
  static const char* const kMarks[] = {"。", "，", "、", "；", "：", "！", "？", "」", "』", "）", "》",
                                       "〉", "】", "〕", "〗", "〙", "］", "｝", "．", "～", "…",  "—",
                                       "”",  "’",  ".",  ",",  ";",  ":",  "!",  "?",  ")",  "]"};
  for (const char* m : kMarks)
    if (c == m) return true;
  return false;
}

bool TextWrite::isOpeningMark(const std::string& c) {
  static const char* const kMarks[] = {"「", "『", "（", "《", "〈", "【", "〔", "〖", "〘", "［", "｛", "“", "‘"};
  for (const char* m : kMarks)
    if (c == m) return true;
  return false;
}

// next must be at least 1, since the character before it is read. If the line ends in 「 and 你，
// follows, all three must fit; otherwise writeLoop moves 「 down to the next line.
bool TextWrite::fitsWithWhatFollows(const std::string& line, size_t next) const {
  double width = targetTextField->fieldWidth() - 3;
  if (measureLine(line) > width) return false;
  // A character that would leave what belongs to it alone on the next line goes down with it.
  std::string run = line;
  size_t i = next;
  auto take = [&] { run += formatted(i++); };
  auto writable = [&] {
    return i < retArray.size() && retArray[i] != BREAK_MARK && !unshownWaitArray.count(retArray[i]);
  };
  while (writable() && joinMojiArray[i - 1]) take();
  if (isOpeningMark(retArray[next - 1])) {
    while (writable() && isOpeningMark(retArray[i])) take();
    if (writable()) take();
    while (writable() && joinMojiArray[i - 1]) take();
  }
  while (writable() && isClosingMark(retArray[i])) take();
  // If nothing was taken, run equals line, which has already been measured.
  return i == next || measureLine(run) <= width;
}

double TextWrite::measureLine(const std::string& line) const {
  // The same tags as in the visible field make the trial use the same font and size.
  measure_->setHtmlText(tag_start + line + tag_end);
  return measure_->textWidth();
}

void TextWrite::redraw() {
  std::string body;
  for (int i = 1; i <= lineNum && i < int(lineArray.size()); ++i) {
    if (i > 1) body += "<br>";
    body += lineArray[i];
  }
  targetTextField->setHtmlText(tag_start + body + tag_end);
}

int TextWrite::writeLoop() {
  int written = 0;  // characters drawn in this tick
  while (true) {
    if (startFlg != 1) return 0;
    // This comes before the wait, so a pause after the last character is not waited out.
    if (charCnt >= retArray.size()) {
      startFlg = 0;
      return 2;
    }
    ++waitCnt;
    // With a waitMax of 3, the ticks after a character count 1, 2, 3 and the third one writes.
    if (waitCnt < waitMax) return 1;
    waitCnt = 0;
    const std::string& c = retArray[charCnt];
    if (c == BREAK_MARK) {
      waitMax = 0;
      redraw();
      ++charCnt;
      // Only the next written character advances lineNum, so several breaks in a row leave no
      // blank line.
      lineCharCnt = 0;
      return 1;
    }
    if (auto d = unshownWaitArray.find(c); d != unshownWaitArray.end()) {
      // The count starts in this same tick: a pause of 10 with a defaultWait of 1 puts the next
      // character ten ticks later.
      waitMax = d->second + defaultWait;
      ++charCnt;
      continue;
    }
    if (lineCharCnt == 0) {
      ++lineNum;
      if (lineNum > lineMax) {
        lineNum = lineMax;
        // Erasing element 1 moves the other lines up by one, and the resize below supplies a new
        // last line.
        lineArray.erase(lineArray.begin() + 1);
      }
      if (int(lineArray.size()) <= lineNum) lineArray.resize(lineNum + 1);
      lineArray[lineNum].clear();
    }
    std::string candidate = lineArray[lineNum] + formatted(charCnt);
    // The first character of a line is accepted however wide it is; otherwise it would be sent to
    // a new line again and again and the queue would never advance.
    if (lineCharCnt > 0 &&
        (size_t(lineCharCnt) >= kMaxLineCharacters || !fitsWithWhatFollows(candidate, charCnt + 1))) {
      lineCharCnt = 0;
      continue;  // the character opens the next line, as a new tick
    }
    lineArray[lineNum] = candidate;
    redraw();
    waitMax = defaultWait;
    if (auto p = waitArray.find(c); p != waitArray.end()) waitMax += p->second;
    ++lineCharCnt;
    ++charCnt;
    // charCnt has already moved on, so charCnt - 1 is the character just drawn.
    if (joinMojiArray[charCnt - 1] && charCnt < retArray.size()) {
      waitCnt = waitMax;  // the rest of a kept-together word comes in this tick
      continue;
    }
    // A faster pace writes more in this tick, unless this character asked for a pause.
    if (++written < charactersPerTick_ && waitMax == defaultWait && charCnt < retArray.size() &&
        retArray[charCnt] != BREAK_MARK) {
      waitCnt = waitMax;
      continue;
    }
    return 1;
  }
}

void TextWrite::textAllWrite() {
  if (startFlg != 1) return;
  while (true) {
    // Set anew for each call, because writeLoop resets the count and may return for a pause. The
    // final 2 is consumed here, so the owner's next writeLoop returns 0.
    waitCnt = waitMax;  // waits do not count here
    int r = writeLoop();
    if (r != 1) break;
  }
}

// Registered words, waits and speed survive; only the queue, the lines and the progress are reset,
// and writeStart is needed again.
void TextWrite::clearText() {
  retArray.clear();
  colorCharArray.clear();
  sizeCharArray.clear();
  joinMojiArray.clear();
  charCnt = 0;
  lineArray.assign(1, "");
  lineNum = 0;
  lineCharCnt = 0;
  startFlg = 0;
  waitCnt = waitMax = 0;
  targetTextField->setHtmlText(tag_start + tag_end);
}

// Only tag_start changes, so the visible text takes the new size at the next redraw, while
// measuring uses it at once.
void TextWrite::setFontSize(double n) {
  static const std::regex size(R"(size="[0-9.]+")");
  tag_start = std::regex_replace(tag_start, size, "size=\"" + rt::HtmlText::numberString(n) + "\"",
                                 std::regex_constants::format_first_only);
}

}  // namespace qm
