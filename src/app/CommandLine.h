// The command line of the game. The flags are stable: tests and tools depend on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "autoplay/AutoplaySettings.h"

namespace qm {

struct Options {
  std::string dataDir;
  std::string assetsDir;
  std::string storyFile;
  std::string configFile;
  bool fullscreen = false;
  double scale = 0;  // 0 = fit the screen, else kMinScale to kMaxScale
  static constexpr double kMinScale = 0.1;
  static constexpr double kMaxScale = 8;
  bool mute = false;
  bool headless = false;
  long frames = -1;  // -1 = until quit
  std::string inputScript;
  std::string screenshot;
  std::string recordInput;  // write the player's taps and keys as an input script
  bool dumpStore = false;
  std::string frameReport;  // write the run's longest frame and memory figures to FILE
  bool version = false;
  bool help = false;
  std::string lintStory;
  std::string recordCoverage;  // add the story entries this run reached to FILE
  std::string storyCoverage;   // report the entries that the runs recorded in FILE never reached
  std::string storyboard;      // write the storyboard's contact sheets into this folder
  int storyboardDay = 0;       // --day N: only day N's sheets (0: every day)
  bool lintLibrary = false;
  std::string lintLibraryDir;  // empty = the assets' library folder
  // --autoplay MODE with --seed, --autoplay-target and --autoplay-until; empty when not asked for.
  std::optional<AutoplaySettings> autoplay;
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the line was understood
};

ParseResult parseCommandLine(const std::vector<std::string>& args);
std::string usageText();
std::string versionText();
// The running executable's own path (argv[0] when the system cannot tell).
std::string executablePath(const std::string& argv0);
// The assets folder: the flag, else "assets" beside the executable (a build tree), else the installed
// assets relative to the executable, else the source tree's.
std::string resolveAssetsDir(const Options& options, const std::string& executablePath);

}  // namespace qm
