// The input script reader on any text: an error naming its line, or commands with sane values.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "runtime/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rt::InputScript script;
  rt::Status s = script.parse(text, "fuzz.txt");
  if (!s.ok()) {
    if (s.message().find("fuzz.txt") == std::string::npos) qm::fuzz::fail("an error that names no file");
    return 0;
  }
  int line = 0;
  for (const rt::InputScript::Command& c : script.commands()) {
    if (c.line <= line) qm::fuzz::fail("commands out of line order");
    line = c.line;
    if (c.frames < 0) qm::fuzz::fail("a negative frame count");
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) qm::fuzz::fail("a coordinate that is not a number");
  }
  return 0;
}
