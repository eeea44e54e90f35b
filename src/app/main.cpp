// Entry point: reads the command line and runs the game.
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameApp.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Rasters are large and short-lived. A fixed threshold keeps them in their own mappings, returned
  // whole when freed; glibc's sliding one would move them onto the heap after the first few frees,
  // where the holes they leave keep the process's memory at its highest.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
