// The four moments of the application's life: start-up settings, suspend when the application
// loses the foreground, resume when it regains it (back to the title after a long absence), exit.
#pragma once

#include <string>

namespace qm {

class Main;

class AppLifecycle {
 public:
  static void startUp(Main& main);
  static void _exit(Main& main);
  static void onAppSuspended(Main& main);
  static void onAppResumed(Main& main, int titleAfterSeconds = 900);

  struct DisplaySize {
    int width;
    int height;
  };
  // The visible area in stage units for a screen of this pixel size: the whole 640 x 960 stage
  // always shows, and the extra width or height of a wider or taller screen is added to it.
  static DisplaySize adaptDisplay(int screenWidth, int screenHeight, const std::string& osName);
};

}  // namespace qm
