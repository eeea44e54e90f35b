// A text box with one designed format: plain or formatted text (see HtmlText), runs of font,
// size, colour and boldness per character, word wrap, auto-size, and measurements that match
// what the renderer draws. Laid out by the TextEngine, lazily and once per change, so measuring
// after every typed character costs one layout. Text sits inside a 2-pixel gutter on every side
// of the box, as the layouts were designed for; it is clipped to the box. Line breaks are '\n'
// (CR LF and CR are read as one). Alignment and leading belong to the whole field.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/TextEngine.h"
#include "runtime/display/TextFormat.h"
#include "runtime/library/SymbolDef.h"

namespace rt {

class TextField : public DisplayObject {
 public:
  enum class AutoSize { None, Left, Center, Right };
  static constexpr double kGutter = 2;

  TextField();
  explicit TextField(const TextFieldDef& def);
  ~TextField() override;

  bool isInteractive() const override { return true; }

  // The box, after auto-size. setFieldSize sets the designed box that auto-size starts from.
  double fieldWidth() const;
  double fieldHeight() const;
  void setFieldSize(double w, double h);
  bool multiline() const { return def_.multiline; }
  void setMultiline(bool v);
  bool wordWrap() const { return def_.wordWrap; }
  void setWordWrap(bool v);
  AutoSize autoSize() const { return autoSize_; }
  // Left, center and right keep that side (or the middle) of the designed box in place; with
  // word wrap the width stays and only the height follows the text.
  void setAutoSize(AutoSize a);
  TextAlign align() const { return align_; }
  double leading() const { return def_.leading; }

  // The designed format, as the layout gave it (with changes made since).
  const TextFieldDef& format() const { return def_; }
  // What text set from now on is written in (existing text keeps its runs).
  TextFormat defaultTextFormat() const;
  void setDefaultTextFormat(const TextFormat& f);

  const std::string& text() const { return text_; }
  void setText(std::string t);
  void appendText(const std::string& t);
  // Formatted text: every run as a <font> with face, size and colour, one <p> per line.
  std::string htmlText() const;
  void setHtmlText(const std::string& html);
  int length() const;  // characters

  // Applies the set fields of f to characters [begin, end). begin -1 means the whole text; end -1
  // means the one character at begin. Indices past the text are a programming error.
  void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
  // Fields shared by every character of [begin, end) (same index rules); mixed ones are unset.
  TextFormat getTextFormat(int begin = -1, int end = -1) const;
  const std::vector<TextSpan>& spans() const { return spans_; }

  // Measurements. Widths and heights exclude the gutter; line metrics are in field coordinates.
  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  TextLineMetrics lineMetrics(int line) const;  // begin and length count characters
  std::string lineText(int line) const;
  // For the renderer: the engine's layout of the current text (line i draws at lineMetrics(i)).
  const TextLayout& layout() const;

  Rect contentBounds() const override;
  bool hitTestContent(Point local) const override { return contentBounds().contains(local); }
  std::string describe() const override { return "TextField"; }

 private:
  CharFormat baseFormat() const;
  void applyFieldFormat(const TextFormat& f);
  void replaceContent(std::string text, std::vector<TextSpan> spans);
  void invalidate();
  void ensureLayout() const;
  size_t checkedRange(int begin, int end, size_t& byteBegin, const char* op) const;
  void checkLine(int line, const char* op) const;

  TextFieldDef def_;
  AutoSize autoSize_ = AutoSize::None;
  TextAlign align_ = TextAlign::Left;
  std::string text_;
  std::vector<TextSpan> spans_;

  // Laid out on first need after a change.
  mutable std::unique_ptr<TextLayout> layout_;
  mutable std::vector<TextLineMetrics> lines_;
  mutable Rect box_;
  mutable bool dirty_ = true;
};

}  // namespace rt
