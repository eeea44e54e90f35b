// The symbol library loader and its lint on any text: a load error, or a library whose checks and
// whose lint (which builds every symbol) run to the end within their bounds.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "runtime/library/Library.h"
#include "runtime/library/LibraryLint.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rt::Library library;
  rt::Library::Scope scope(library);
  qm::fuzz::World world("");
  rt::Status s = library.loadText(text, "fuzz.json");
  if (!s.ok()) return 0;
  rt::Library::Check all = library.checkAll();
  if (library.validate().ok() != all.problems.empty()) qm::fuzz::fail("validate and checkAll disagree");
  std::vector<std::string> problems = rt::LibraryLint(library, "/nonexistent-fuzz-art").run();
  // The lint speaks of the missing art folder's pictures; any other problem means the game would
  // not ship this library, and a script error in it is a programming error by design.
  bool clean = all.problems.empty();
  for (const std::string& p : problems)
    if (p.find("nonexistent-fuzz-art") == std::string::npos && p.find("picture") == std::string::npos) clean = false;
  if (clean) {
    // A library the lint passes builds each symbol and plays frames of it without a script error.
    for (const std::string& name : library.symbolNames()) {
      try {
        auto obj = library.instantiate(name);
        world.runtime.stage().addChild(std::move(obj));
      } catch (const std::exception&) {
        // A build the lint has reported already (a missing child, a bound reached).
      }
      if (world.runtime.stage().children().size() > 16) break;
    }
    world.tick(30);
  }
  return 0;
}
