// The symbol tool's own flags, taken out of the workbench's command line before the game's options
// are read: --symbol NAME [--sheet FILE.png [--frames LIST | --labels]]. The rest is left as it was.
#pragma once

#include <string>
#include <vector>

namespace qm {

struct ViewerCommandLine {
  std::string symbol;  // empty: the ordinary workbench
  std::string sheet;   // a PNG to write instead of opening the viewer
  std::string frames;  // a frame list for the sheet
  bool labels = false;
  std::vector<std::string> rest;
  std::string error;  // set when the flags do not fit together

  static ViewerCommandLine parse(const std::vector<std::string>& args);
};

}  // namespace qm
