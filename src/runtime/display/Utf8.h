// Character positions in UTF-8 text: text fields count characters (code points) in their API
// and bytes inside. No normalisation, no grapheme clusters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

struct Utf8 {
  static bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
  // Code points in s (a stray continuation byte counts as none, a stray lead byte as one).
  static size_t length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s) n += isContinuation(c) ? 0 : 1;
    return n;
  }
  // Byte offset of character `index` (s.size() when index is at or past the end).
  static size_t offsetOf(std::string_view s, size_t index) {
    size_t i = 0;
    for (; i < s.size(); ++i) {
      if (isContinuation(static_cast<unsigned char>(s[i]))) continue;
      if (index == 0) return i;
      --index;
    }
    return s.size();
  }
  static void append(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
};

}  // namespace rt
