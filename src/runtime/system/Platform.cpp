/*
 * Keeps the platform object the program talks to and gives the default answers about web addresses
 * and the pictures folder. Until install() is given an object, and again after null, current()
 * returns one static default. Its openUrl only records an address that passes isWebAddress.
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
  std::string head = lower(url.substr(0, 8));
  bool scheme = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
  // A bare scheme is refused: at least one character must follow the 7 of http or the 8 of https.
  if (!scheme || url.size() <= (head.rfind("https://", 0) == 0 ? 8u : 7u)) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x21 || c == 0x7f) return false;  // no spaces or control characters
  return true;
}

bool Platform::openUrl(const std::string& url) {
  if (!isWebAddress(url)) return false;
  lastUrl_ = url;
  return true;
}

std::string Platform::picturesDir() const {
  if (!picturesDir_.empty()) return picturesDir_;
  if (const char* x = std::getenv("XDG_PICTURES_DIR"); x && *x) return x;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/Pictures";
  return "";
}

Platform& Platform::current() { return g_platform ? *g_platform : defaultPlatform(); }
// Takes no ownership: the object must stay alive until another one or null is installed.
void Platform::install(Platform* p) { g_platform = p; }

}  // namespace rt
