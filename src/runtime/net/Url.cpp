/*
 * Checks the scheme of web addresses and converts text to and from percent-encoding, byte by byte
 * and without shared state.
 */
#include <cctype>

#include "runtime/net/HttpClient.h"

namespace rt {

bool isHttpAddress(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
  };
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (url.size() > scheme.size() && lower(url.substr(0, scheme.size())) == scheme) return true;
  }
  return false;
}

std::string percentEncode(std::string_view utf8) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Three characters per byte is the worst case: "é" is the bytes C3 A9 and becomes "%C3%A9".
  out.reserve(utf8.size() * 3);
  for (char ch : utf8) {
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += char(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string percentDecode(std::string_view text) {
  auto val = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must be inside the text, so "100%" and "%4" stay as they are. A "+" isn't turned
    // into a space.
    if (text[i] == '%' && i + 2 < text.size()) {
      int hi = val(text[i + 1]), lo = val(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += char(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

}  // namespace rt
