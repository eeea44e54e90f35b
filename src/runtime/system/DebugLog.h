// The debug log: diagnostics for developers, never shown to the player. Lines go to a sink that a
// test or the root may replace; by default they go to standard error only when QM_DEBUG_LOG is set.
// It does not filter, buffer or timestamp.
#pragma once

#include <functional>
#include <string_view>

namespace rt {

class DebugLog {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void write(std::string_view line);
  // Installs a sink (an empty one restores the default) and answers the one it replaces.
  static Sink setSink(Sink sink);
};

}  // namespace rt
