/*
 * Decides which addresses may go to the browser, finds the pictures folder and keeps the current
 * platform. openUrl relies on browserAddress, which encodes non-ASCII bytes first and then has
 * isWebAddress judge the result; this base version only remembers the address.
 */
#include "runtime/system/Platform.h"

#include <cctype>
#include <cstdlib>

namespace rt {

namespace {
Platform& defaultPlatform() {
  static Platform p;
  return p;
}
Platform* g_platform = nullptr;
}  // namespace

bool Platform::isWebAddress(const std::string& url) {
  auto lower = [](std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (url.size() > 8192) return false;
  std::string head = lower(url.substr(0, 8));
  size_t hostAt = head.rfind("https://", 0) == 0 ? 8 : head.rfind("http://", 0) == 0 ? 7 : 0;
  if (hostAt == 0 || url.size() <= hostAt) return false;
  // A host that could read as an option or is missing ("http:///x", "http://-x").
  char first = url[hostAt];
  if (first == '-' || first == '/' || first == '?' || first == '#' || first == '.') return false;
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    // No spaces, control characters, other bytes than ASCII, nor characters an address never holds
    // unescaped (quotes, angle brackets, backslash, braces, pipe, caret, backtick).
    if (u < 0x21 || u >= 0x7f) return false;
    if (std::string_view("\"<>\\{}|^`").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::string Platform::browserAddress(const std::string& url) {
  std::string out;
  static const char* hex = "0123456789ABCDEF";
  for (char c : url) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 0x80) {
      out += '%';
      // Byte 0xC3 becomes %C3: the high half is 12, the low half 3. A percent sign already present
      // is ASCII and stays, so encoded addresses are not encoded twice.
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return isWebAddress(out) ? out : "";
}

bool Platform::openUrl(const std::string& url) {
  std::string address = browserAddress(url);
  if (address.empty()) return false;
  lastUrl_ = address;
  return true;
}

std::string Platform::picturesDir() const {
  if (!picturesDir_.empty()) return picturesDir_;
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
  return "";
}

Platform& Platform::current() { return g_platform ? *g_platform : defaultPlatform(); }
// Keeps the bare pointer without owning it: the object must stay alive until another, or null, is
// installed.
void Platform::install(Platform* p) { g_platform = p; }

}  // namespace rt
