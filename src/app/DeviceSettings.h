// The window's frame kept in the main store between runs (its full screen is a reader setting,
// ReaderSettings). Read without writing: a key that was never set stays absent, so a run without a
// window saves the same record as before.
#pragma once

#include <optional>

#include "runtime/system/WindowPlacement.h"

namespace qm {

class MyFileObject;

class DeviceSettings {
 public:
  static constexpr const char* WINDOW_X = "windowX";
  static constexpr const char* WINDOW_Y = "windowY";
  static constexpr const char* WINDOW_WIDTH = "windowWidth";
  static constexpr const char* WINDOW_HEIGHT = "windowHeight";

  // The frame and state the window had when the game last closed; none before the first window.
  static std::optional<rt::WindowPlacement> window(MyFileObject& so);
  // Writes the frame (the full-screen state is the reader setting's, already kept).
  static void setWindow(MyFileObject& so, const rt::WindowPlacement& placement);
};

}  // namespace qm
