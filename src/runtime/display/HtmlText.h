// The formatted-text subset of text fields: <font face size color>, <b>, <br> and <p align>,
// the five named entities plus &nbsp; and numeric ones; CR, LF and CR LF are line breaks.
// Other tags are dropped (their text is kept); a '<' or '&' that starts no tag or entity is text.
// Like the markup it imitates, it cannot say "not bold", and line breaks read back in the base
// format: a field's own htmlText reads back exactly into a field of the same designed format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/TextFormat.h"

namespace rt {

struct StyledText {
  std::string text;  // '\n' for every line break
  std::vector<TextSpan> spans;
  std::optional<TextAlign> align;  // from the first <p align>
};

class HtmlText {
 public:
  // Runs start from `base`; nested tags change it.
  static StyledText parse(std::string_view html, const CharFormat& base);
  // One <p> per line, one <font> with every attribute per run. An empty line (or text) carries
  // `emptyFormat` when no run reaches it, so that it reads back in the same format.
  static std::string format(const std::string& text, const std::vector<TextSpan>& spans, const CharFormat& emptyFormat,
                            TextAlign align);
  static std::string escape(std::string_view text);
  // "#RRGGBB" (or "0xRRGGBB"); nullopt when malformed.
  static std::optional<uint32_t> parseColor(std::string_view s);
  static std::string colorString(uint32_t rgb);  // "#RRGGBB"
  static std::string numberString(double v);     // "24", "24.5"
};

}  // namespace rt
