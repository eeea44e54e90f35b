// A contact sheet: chosen frames of one symbol side by side in one picture, captioned with frame and
// labels, for review and image tests. Each cell is a fresh instance put on its frame with gotoAndStop;
// nested clips are not played on. A full-screen symbol is cut at the stage's edges.
#pragma once

#include <string>
#include <vector>

#include "FrameSelection.h"
#include "SymbolBuild.h"
#include "runtime/display/Geometry.h"
#include "runtime/render/Framebuffer.h"

namespace qm {

struct SheetCell {
  int frame = 1;
  std::string caption;  // "14 shown"; "14 → 2" when that frame's script moved the playhead
  rt::Rect box;         // where the symbol's area lies in the sheet, in pixels
  double scale = 1;     // symbol pixels to sheet pixels
};

class ContactSheet {
 public:
  static constexpr double kMaxCellSide = 320;  // larger symbols are scaled down to this
  static constexpr double kCaptionHeight = 24;
  static constexpr double kGap = 8;
  static constexpr int kMaxColumns = 6;
  static constexpr uint32_t kSheetColor = 0xFF202428;
  static constexpr uint32_t kCellColor = 0xFF808080;

  static rt::Status render(SymbolBuild& build, const std::vector<SheetFrame>& frames, rt::Framebuffer& out,
                           std::vector<SheetCell>& cells);
};

}  // namespace qm
