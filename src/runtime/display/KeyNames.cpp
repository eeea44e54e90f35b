/*
 * Checks names by exact, case-sensitive comparison: a key name first loses its "Shift+", then the
 * rest must be a listed word, one digit or capital, or an F-key.
 */
#include "runtime/display/KeyNames.h"

#include <array>

namespace rt {

namespace {
constexpr const char* kShift = "Shift+";

bool isPlainKeyName(const std::string& n) {
  static constexpr std::array<const char*, 12> kWords = {"Space", "Enter", "Escape", "Tab",    "Backspace", "Up",
                                                         "Down",  "Left",  "Right",  "PageUp", "PageDown",  "Ctrl"};
  for (const char* w : kWords)
    if (n == w) return true;
  if (n.size() == 1) return (n[0] >= '0' && n[0] <= '9') || (n[0] >= 'A' && n[0] <= 'Z');
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F' && n[1] >= '1' && n[1] <= '9') {
    if (n.size() == 2) return true;
    // Three characters pass only as "F10" to "F12"; "F13" and "F20" fail.
    return n[1] == '1' && n[2] >= '0' && n[2] <= '2';
  }
  return false;
}
}  // namespace

bool isKeyName(const std::string& n) { return isPlainKeyName(unshifted(n)); }

// Strips one prefix only, so "Shift+Shift+A" becomes "Shift+A", which isPlainKeyName rejects. The
// 6 is the length of kShift and must change with it.
std::string unshifted(const std::string& n) { return n.rfind(kShift, 0) == 0 ? n.substr(6) : n; }

const char* keyNamesHint() {
  return "Space, Enter, Escape, Tab, Backspace, Up, Down, Left, Right, PageUp, PageDown, Ctrl, 0-9, A-Z, F1-F12, "
         "each also as Shift+NAME";
}

bool isPadButtonName(const std::string& n) {
  static constexpr std::array<const char*, 9> kButtons = {"a", "b", "start", "up", "down", "left", "right", "lb", "rb"};
  for (const char* b : kButtons)
    if (n == b) return true;
  return false;
}

// Written out separately from kButtons, so a new button goes in both.
const char* padButtonNamesHint() { return "a, b, start, up, down, left, right, lb, rb"; }

}  // namespace rt
