// The window's saved frame brought back onto the screens there are now.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/system/WindowPlacement.h"

namespace rt::test {
namespace {

std::string text(const ScreenRect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height);
}

TEST(WindowPlacement, TheSavedFrameIsBroughtWholeOntoTheScreensThereAreNow) {
  const ScreenRect laptop{0, 0, 1920, 1080};
  const ScreenRect right{1920, 0, 2560, 1440};   // a second monitor to the right
  const ScreenRect panelled{0, 32, 1920, 1048};  // a panel along the top
  struct Case {
    const char* what;
    ScreenRect saved;
    std::vector<ScreenRect> displays;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"on the screen: as it was", {100, 50, 600, 900}, {laptop}, {100, 50, 600, 900}},
      {"on the second monitor, still there", {2500, 100, 800, 1200}, {laptop, right}, {2500, 100, 800, 1200}},
      {"the second monitor gone: centred on the first", {2500, 100, 800, 1000}, {laptop}, {560, 40, 800, 1000}},
      {"far off every screen", {-5000, -5000, 600, 900}, {laptop}, {660, 90, 600, 900}},
      {"over the right edge: moved in", {1700, 100, 600, 900}, {laptop}, {1320, 100, 600, 900}},
      {"above the top edge and under a panel", {300, -200, 600, 900}, {panelled}, {300, 32, 600, 900}},
      {"larger than the screen: smaller, same shape", {0, 0, 1280, 1920}, {laptop}, {0, 0, 720, 1080}},
      {"larger and off the edge", {1000, 400, 1280, 1920}, {laptop}, {1000, 0, 720, 1080}},
      {"mostly on the second monitor", {1800, 0, 640, 960}, {laptop, right}, {1920, 0, 640, 960}},
      {"a frame below the least size grows to it", {10, 10, 20, 30}, {laptop}, {10, 10, 160, 240}},
      {"no displays known: as saved", {-50, 20, 600, 900}, {}, {-50, 20, 600, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WindowPlacement saved{c.saved, true};
    WindowPlacement got = WindowPlacement::clamped(saved, c.displays, 160, 240);
    EXPECT_EQ(text(got.frame), text(c.expected));
    EXPECT_TRUE(got.fullScreen) << "full screen is kept as saved";
  }
}

}  // namespace
}  // namespace rt::test
