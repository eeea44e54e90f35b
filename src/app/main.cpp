// Entry point: reads the command line and runs the game, headless or in a window.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "runtime/display/Errors.h"
#include "runtime/library/Library.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Runtime.h"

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

  std::string assets = qm::resolveAssetsDir(opt, argc > 0 ? argv[0] : "");
  rt::Library library;
  if (rt::Status s = library.loadDirectory(assets + "/library"); !s) {
    std::cerr << "quillmere: " << s.message() << "\n";
    return 1;
  }
  rt::Library::Scope libraryScope(library);

  try {
    rt::VirtualClock clock;
    rt::Runtime runtime(clock);
    long frames = opt.frames < 0 ? 0 : opt.frames;
    for (long i = 0; i < frames; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24.0);
    }
  } catch (const rt::ProgrammingError& e) {
    std::cerr << "quillmere: " << e.what() << "\n";
    return 3;
  }
  return 0;
}
