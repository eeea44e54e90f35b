#include "runtime/display/KeyNames.h"

#include <array>

namespace rt {

bool isKeyName(const std::string& n) {
  static constexpr std::array<const char*, 11> kWords = {"Space", "Enter", "Escape", "Tab",    "Backspace", "Up",
                                                         "Down",  "Left",  "Right",  "PageUp", "PageDown"};
  for (const char* w : kWords)
    if (n == w) return true;
  if (n.size() == 1) return (n[0] >= '0' && n[0] <= '9') || (n[0] >= 'A' && n[0] <= 'Z');
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F' && n[1] >= '1' && n[1] <= '9') {
    if (n.size() == 2) return true;
    return n[1] == '1' && n[2] >= '0' && n[2] <= '2';
  }
  return false;
}

const char* keyNamesHint() {
  return "Space, Enter, Escape, Tab, Backspace, Up, Down, Left, Right, PageUp, PageDown, 0-9, A-Z, F1-F12";
}

}  // namespace rt
