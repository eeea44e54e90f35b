// The typewriter on any text: queued lines (split at newlines), a coloured word and waits, typed
// frame by frame and finished at once; the field ends with whole UTF-8 text.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "runtime/display/TextField.h"
#include "story/TextWrite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;  // a story text is capped far below this
  std::string text(reinterpret_cast<const char*>(data), size);
  qm::fuzz::World world("");
  rt::TextField field;
  field.setFieldSize(420, 120);
  field.setMultiline(true);
  qm::TextWrite tw(&field);
  tw.lineMax = 3;
  size_t cut = text.find('\x01');
  if (cut != std::string::npos) {
    std::string word = text.substr(cut + 1, 24);
    tw.setColor(word, "FF0000");
    tw.setWait(word.substr(0, 1), 2);
    text.resize(cut);
  }
  size_t start = 0;
  for (int lines = 0; start <= text.size() && lines < 8; ++lines) {
    size_t nl = text.find('\n', start);
    tw.addText(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), lines % 2 == 0);
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  tw.writeStart();
  for (int i = 0; i < 400 && tw.writeLoop() == 1; ++i) {
  }
  tw.textAllWrite();
  tw.writeLoop();
  tw.clearText();
  return 0;
}
