// The typewriter: writes queued text into one text field character by character (one character
// per frame by default), breaks lines by measuring against the field's width, scrolls the oldest
// line away when the field is full, colours registered words (the speakers' names) wherever they
// occur, waits after chosen characters, and finishes at once when asked. Its owner ticks it once
// per frame. Line breaks in the queue are the mark "Θ".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/TextField.h"

namespace qm {

class TextWrite {
 public:
  static constexpr const char* BREAK_MARK = "Θ";
  // A line breaks after this many characters even when they have not filled the width (joiners,
  // combining marks): each new character measures its whole line, so lines must stay short.
  static constexpr size_t kMaxLineCharacters = 200;

  explicit TextWrite(rt::TextField* targetTextField);
  ~TextWrite();

  void addText(const std::string& text, bool lineBreak = true);
  void writeStart();
  // 0 not writing, 1 writing, 2 on the tick that finds the queue finished.
  int writeLoop();
  void textAllWrite();
  bool isStart() const { return startFlg == 1; }
  void clearText();
  void setWriteSpeed(int n) { defaultWait = n < 1 ? 1 : n; }
  // Characters written in one tick when nothing makes them wait (a faster reader's pace); at least 1.
  // A pause after a character, a line break and the scrolling still come as they would.
  void setCharactersPerTick(int n) { charactersPerTick_ = n < 1 ? 1 : n; }
  int charactersPerTick() const { return charactersPerTick_; }
  void setFontSize(double n);
  void setDefaultFontSize() { setFontSize(defFontSize); }
  void setColor(const std::string& word, const std::string& rgb, double fontSize = 0);
  void clearColor() { colorWords_.clear(); }
  void setWait(const std::string& c, int n) { waitArray[c] = n < 0 ? 0 : n; }
  void setUnshownWait(const std::string& c, int n) { unshownWaitArray[c] = n < 0 ? 0 : n; }
  // Every occurrence of `word` in text added from then on appears whole, in one tick, on one line.
  void setKeepTogether(const std::string& word);

  rt::TextField* targetTextField;
  std::string tag_start, tag_end;
  double defFontSize = 24;
  int lineMax = 1;
  std::vector<std::string> retArray;  // one character (UTF-8) per element
  std::vector<std::string> colorCharArray;
  std::vector<double> sizeCharArray;
  std::vector<bool> joinMojiArray;  // per queued character: the next one is written in the same tick
  size_t charCnt = 0;
  std::vector<std::string> lineArray;  // formatted lines; element 0 unused
  int lineNum = 0;
  int lineCharCnt = 0;
  int defaultWait = 1;
  int waitMax = 0, waitCnt = 0;
  int startFlg = 0;
  std::map<std::string, int> waitArray;
  std::map<std::string, int> unshownWaitArray;

  // Splits UTF-8 text into characters.
  static std::vector<std::string> characters(const std::string& text);
  // Chinese line breaking: closing punctuation (。，」…) never opens a line, opening punctuation
  // (「（《“) never ends one.
  static bool isClosingMark(const std::string& c);
  static bool isOpeningMark(const std::string& c);

 private:
  struct ColorWord {
    std::vector<std::string> chars;
    std::string rgb;
    double size;
  };
  std::string formatted(size_t index) const;  // one queued character as formatted text
  // `line`, just given the character `next` − 1, fits the field together with what may not be parted
  // from it: the closing marks queued from `next` on, and after an opening mark the character it opens
  // (and that character's closing marks); a kept-together word stays whole.
  bool fitsWithWhatFollows(const std::string& line, size_t next) const;
  void redraw();
  double measureLine(const std::string& line) const;

  std::vector<ColorWord> colorWords_;
  std::vector<std::vector<std::string>> keepWords_;
  std::unique_ptr<rt::TextField> measure_;
  int charactersPerTick_ = 1;
};

}  // namespace qm
