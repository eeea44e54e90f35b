// quillmere-workbench [game options]: the game's window with the workbench instead of the title.
#include <iostream>
#include <string>
#include <vector>

#include "WorkbenchScene.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qm::ParseResult parsed = qm::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "quillmere-workbench: " << parsed.error << "\n";
    return 2;
  }
  if (parsed.options.help) {
    std::cout << "Usage: quillmere-workbench [the game's options]\n";
    return 0;
  }
  qm::ExtraScene extra{QM_WORKBENCH_LIBRARY,
                       {qm::WorkbenchScene::kTypeName, [] { return std::make_unique<qm::WorkbenchScene>(); }}};
  return qm::runGame(parsed.options, argc > 0 ? argv[0] : "", &extra);
}
