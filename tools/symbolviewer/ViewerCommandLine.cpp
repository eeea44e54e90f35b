/*
 * Splits the arguments in one pass into the symbol tool's flags and rest, then checks that the
 * flags fit together. The first error ends the parse.
 */
#include "ViewerCommandLine.h"

#include <algorithm>

namespace qm {

ViewerCommandLine ViewerCommandLine::parse(const std::vector<std::string>& args) {
  ViewerCommandLine c;
  // With a sheet, --frames is the sheet's list; without, it stays the game's frame count (headless).
  bool sheet = std::find(args.begin(), args.end(), "--sheet") != args.end();
  bool framesGiven = false;
  for (size_t i = 0; i < args.size() && c.error.empty(); ++i) {
    const std::string& a = args[i];
    // Steps i past the value it takes, so the loop does not read it as a flag. A missing or empty
    // value sets error.
    auto value = [&](std::string& into) {
      if (i + 1 >= args.size() || args[i + 1].empty())
        c.error = a + " needs a value";
      else
        into = args[++i];
    };
    if (a == "--symbol") {
      value(c.symbol);
    } else if (a == "--sheet") {
      value(c.sheet);
    } else if (a == "--frames" && sheet) {
      framesGiven = true;
      value(c.frames);
    } else if (a == "--labels") {
      c.labels = true;
    } else {
      c.rest.push_back(a);
    }
  }
  // A missing value is reported before any clash between flags.
  if (!c.error.empty()) return c;
  if (!c.sheet.empty() && c.symbol.empty())
    c.error = "--sheet needs --symbol NAME";
  else if (c.labels && c.sheet.empty())
    c.error = "--labels goes with --sheet FILE.png";
  else if (framesGiven && c.labels)
    c.error = "--frames LIST and --labels exclude each other";
  return c;
}

}  // namespace qm
