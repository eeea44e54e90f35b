// Runs the game for a command line: loads the assets, builds the runtime and the root, and plays
// either in a window or headless on the virtual clock (optionally driven by an input script).
#pragma once

#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "scenecontrol/SceneController.h"

namespace qm {

class GameServices;

// For development tools: a scene type registered on the root and shown instead of the title, laid
// out in an extra symbol file.
struct ExtraScene {
  std::string libraryFile;
  // The scene's type, made from the root's services once the root stands.
  std::function<SceneType(GameServices&)> type;
};

// Shows a line that keeps the game from starting in a box of its own (title, text).
using MessageBox = std::function<void(const std::string&, const std::string&)>;

// Returns the process exit status; errors are reported as one line on standard error. A window run
// that is refused its data folder also shows the line through `messageBox`; when that is empty,
// through the SDL back end's message box.
int runGame(const Options& options, const std::string& executablePath, const ExtraScene* extra = nullptr,
            const MessageBox& messageBox = {});

}  // namespace qm
