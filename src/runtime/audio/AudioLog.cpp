/*
 * Prints tagged lines to stderr; QM_DEBUG is read once, at the first call.
 */
#include "runtime/audio/AudioLog.h"

#include <cstdio>
#include <cstdlib>

namespace rt {

void audioDebug(const std::string& line) {
  static const bool enabled = std::getenv("QM_DEBUG") != nullptr;
  if (enabled) std::fprintf(stderr, "[audio] %s\n", line.c_str());
}

}  // namespace rt
