// The two times of day: the research phase and the start of a day, and the meeting after research.
#pragma once

namespace qm {

struct TimeStatus {
  static constexpr const char* DAY_TIME = "昼";
  static constexpr const char* NIGHT = "夜";
};

}  // namespace qm
