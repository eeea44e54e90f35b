// A laid-out text as the text engine returns it: its size and its lines. What goes in (text,
// runs, wrap width, leading) is TextLayoutInput. Fields add the gutter and alignment themselves.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/display/TextFormat.h"

namespace rt {

struct TextLayoutInput {
  std::string text;             // UTF-8; '\n' separates lines
  std::vector<TextSpan> spans;  // cover the text in order
  CharFormat baseFormat;        // what an empty text (or an uncovered byte) is measured in
  double wrapWidth = 0;         // > 0: lines wrap at this width
  double leading = 0;           // extra pixels between lines
  bool operator==(const TextLayoutInput&) const = default;
};

// One laid-out line. In a layout, x is 0 and y counts from the top of the first line; a field
// reports them in its own coordinates (gutter and alignment added). begin and length count bytes
// in a layout, characters in a field.
struct TextLineMetrics {
  double x = 0, y = 0;
  double width = 0;    // advance of the line's characters
  double height = 0;   // ascent + descent of the line's tallest run
  double ascent = 0;   // top of the line to its baseline
  double descent = 0;  // baseline to the bottom of the line
  double leading = 0;  // extra space below the line (none below the last one)
  size_t begin = 0;
  size_t length = 0;
};

class TextLayout {
 public:
  virtual ~TextLayout() = default;
  virtual double width() const = 0;                               // the widest line
  virtual double height() const = 0;                              // top of the first line to the bottom of the last
  virtual const std::vector<TextLineMetrics>& lines() const = 0;  // at least one
};

}  // namespace rt
