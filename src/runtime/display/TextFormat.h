// The formats of text in a field: the resolved format of a run of characters, and the partial
// format a caller sets (unset fields leave the text as it is). No font handling lives here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextAlign { Left, Center, Right };

// What every character of a run is drawn with.
struct CharFormat {
  std::string font;  // family name, never empty once resolved
  double size = 24;  // pixels
  uint32_t color = 0x000000;
  bool bold = false;
  bool operator==(const CharFormat&) const = default;
};

// A run of characters sharing one format: bytes [begin, end) of the field's UTF-8 text.
struct TextSpan {
  size_t begin = 0;
  size_t end = 0;
  CharFormat format;
  bool operator==(const TextSpan&) const = default;
};

// A format to apply; align and leading are properties of the whole field.
struct TextFormat {
  std::optional<std::string> font = std::nullopt;
  std::optional<double> size = std::nullopt;
  std::optional<uint32_t> color = std::nullopt;
  std::optional<bool> bold = std::nullopt;
  std::optional<TextAlign> align = std::nullopt;
  std::optional<double> leading = std::nullopt;
  bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
