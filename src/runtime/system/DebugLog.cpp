/*
 * Passes each line to the installed sink, or to standard error when none is set.
 */
#include "runtime/system/DebugLog.h"

#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {

DebugLog::Sink& sink() {
  static DebugLog::Sink s;
  return s;
}

void defaultSink(std::string_view line) {
  // The environment is read once, at the first line that gets here; later changes have no effect.
  static const bool enabled = [] {
    const char* v = std::getenv("QM_DEBUG_LOG");
    return v && *v;
  }();
  if (enabled) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

}  // namespace

void DebugLog::write(std::string_view line) {
  if (sink())
    sink()(line);
  else
    defaultSink(line);
}

DebugLog::Sink DebugLog::setSink(Sink s) {
  Sink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}

}  // namespace rt
