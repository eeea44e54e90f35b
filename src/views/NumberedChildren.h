// Child paths built from a name and a number ("itemButton" + 3), for the neededChildren() lists of
// views with numbered buttons. NeededChild holds a plain pointer, so the texts are kept for the
// program's life; the lists are built once.
#pragma once

#include <deque>
#include <string>

namespace qm {

inline const char* numberedChild(const std::string& prefix, int number, const std::string& suffix = "") {
  static std::deque<std::string> paths;
  return paths.emplace_back(prefix + std::to_string(number) + suffix).c_str();
}

}  // namespace qm
