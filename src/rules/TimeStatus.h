// The two times of day, as the game saves and compares them. Names only; the change of time is the
// time change scene's.
#pragma once

#include <string_view>

namespace qm {

class TimeStatus {
 public:
  static constexpr std::string_view DAY_TIME = "昼";
  static constexpr std::string_view NIGHT = "夜";
};

}  // namespace qm
