// Which frames of a symbol a contact sheet shows, and how each cell is captioned: every frame, the
// labelled frames, or a list such as "1,4-6,open". It checks the list against the symbol; it does
// not build or draw anything.
#pragma once

#include <string>
#include <vector>

#include "runtime/library/SymbolDef.h"
#include "runtime/system/Status.h"

namespace qm {

struct SheetFrame {
  int frame = 1;
  std::string caption;  // "14" or "14 shown"
};

class FrameSelection {
 public:
  static constexpr size_t kMaxFrames = 400;

  static std::vector<SheetFrame> all(const rt::SymbolDef& def);
  // In frame order; a frame with two labels is shown once, captioned with both.
  static std::vector<SheetFrame> labelled(const rt::SymbolDef& def);
  // Numbers, ranges "A-B" and labels, comma-separated, in the order given.
  static rt::Status parse(const std::string& list, const rt::SymbolDef& def, std::vector<SheetFrame>& out);
  static std::string caption(const rt::SymbolDef& def, int frame);
};

}  // namespace qm
