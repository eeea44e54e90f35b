// Runs the symbol tool for a command line: a contact sheet written to a PNG, or the viewer in a
// window (SDL through the runtime's window) or headless on the virtual clock. Errors are one line on
// standard error; the return value is the process's exit status.
#pragma once

#include <string>

#include "SymbolBuild.h"

namespace qm {

struct SymbolToolSettings {
  SymbolSources sources;
  std::string symbol;
  std::string sheet;    // non-empty: write this sheet and leave
  std::string frames;   // the sheet's frame list (empty: every frame)
  bool labels = false;  // the sheet shows the labelled frames
  bool headless = false;
  long headlessFrames = -1;
  std::string inputScript;
  std::string screenshot;
  double scale = 0;
  bool fullscreen = false;
};

int runSymbolTool(const SymbolToolSettings& settings);

}  // namespace qm
