// Where the window stood and how large it was when the game last closed, and the rule that brings
// it back onto the screens there are now: a monitor unplugged since, a window dragged off the edge
// or larger than the screen must still open whole and in sight. It does not remember maximised
// windows apart from their size, nor which monitor was which beyond their places.
#pragma once

#include <vector>

namespace rt {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct WindowPlacement {
  ScreenRect frame;  // the windowed frame, in desktop coordinates (kept while full screen)
  bool fullScreen = false;

  bool operator==(const WindowPlacement&) const = default;

  // The saved frame moved and shrunk onto the usable areas of the displays there are now: onto the
  // one it overlaps most (the first, centred, when it overlaps none), uniformly smaller where it is
  // larger than that area, never smaller than minWidth x minHeight, and wholly inside it.
  static WindowPlacement clamped(const WindowPlacement& saved, const std::vector<ScreenRect>& displays, int minWidth,
                                 int minHeight);
};

}  // namespace rt
