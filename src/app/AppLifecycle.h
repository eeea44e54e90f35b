// The four moments of the application's life: start-up settings, suspend when the application
// loses the foreground, resume when it regains it (back to the title after a long absence), exit.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Main;

class AppLifecycle {
 public:
  static void startUp(Main& main);
  static void _exit(Main& main);
  static void onAppSuspended(Main& main);
  static constexpr int kTitleAfterSeconds = 900;
  static void onAppResumed(Main& main, int64_t titleAfterSeconds = kTitleAfterSeconds);
  // Whether the game has been away long enough to return to the title.
  static bool awayLong(Main& main, int64_t titleAfterSeconds = kTitleAfterSeconds);
  // The resume that a focus return under one of the root's menus waits with until the menu closes:
  // the absence was measured at the return, so the menu's own time does not count.
  static void onResumeAfterMenu(Main& main);

  struct DisplaySize {
    int width;
    int height;
  };
  // The visible area in stage units for a screen of this pixel size: the whole 640 x 960 stage
  // always shows, and the extra width or height of a wider or taller screen is added to it.
  static DisplaySize adaptDisplay(int screenWidth, int screenHeight, const std::string& osName);
};

}  // namespace qm
