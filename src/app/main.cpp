// Entry point: reads the command line and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  qm::ParseResult parsed = qm::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "quillmere: " << parsed.error << "\n";
    return 2;
  }
  const qm::Options& opt = parsed.options;
  if (opt.help) {
    std::cout << qm::usageText();
    return 0;
  }
  if (opt.version) {
    std::cout << qm::versionText();
    return 0;
  }
  return qm::runGame(opt, qm::executablePath(argc > 0 ? argv[0] : ""));
}
