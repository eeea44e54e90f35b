// The popup stack's animation states.
#pragma once

namespace qm {

struct PopupViewStatus {
  static constexpr const char* START_ANIMATION = "startAnimation";
  static constexpr const char* SHOWING = "showing";
  static constexpr const char* CLOSE_ANIMATION = "closeAnimation";
  static constexpr const char* NOT_SHOWING = "notShowing";
};

}  // namespace qm
