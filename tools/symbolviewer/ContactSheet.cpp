/*
 * Builds one fresh instance per chosen frame, measures them all, then lays them out in a grid and
 * renders that grid into a framebuffer. The two passes are needed because scale and cell size come
 * from the union of all bounds, which is known only once the last frame has been placed. Hosts and
 * cells run in parallel: index i in both is the same frame.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "runtime/display/Errors.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/render/Renderer.h"

namespace qm {

rt::Status ContactSheet::render(SymbolBuild& build, const std::vector<SheetFrame>& frames, rt::Framebuffer& out,
                                std::vector<SheetCell>& cells) {
  cells.clear();
  if (frames.empty()) return rt::Status::error(build.symbolName() + ": no frames to show");
  // Every cell first, so that all share one scale and one area: the union of what the frames draw.
  std::vector<std::unique_ptr<RecordingHost>> hosts;
  rt::Rect area;
  for (const SheetFrame& f : frames) {
    std::string error;
    std::unique_ptr<RecordingHost> host = build.instantiate(error);
    if (!host) return rt::Status::error(error);
    // Points into the host, which stays alive in the hosts list until the second pass moves it
    // into the sheet.
    rt::MovieClip& v = host->viewed();
    try {
      v.gotoAndStop(f.frame);
    } catch (const rt::ProgrammingError& e) {
      return rt::Status::error(build.symbolName() + " frame " + std::to_string(f.frame) + ": " + e.what());
    }
    std::string caption = f.caption;
    // Compared after the jump, since the frame's own script may have sent the playhead elsewhere.
    if (v.currentFrame() != f.frame) caption += " → " + std::to_string(v.currentFrame());
    cells.push_back({f.frame, caption, {}, 1});
    area = area.united(v.getBounds(host.get()));
    hosts.push_back(std::move(host));
  }
  const rt::Rect stage{0, 0, 640, 960};
  // The cut applies only when the drawing covers the stage on all four sides; a symbol overhanging
  // just one side keeps its full area.
  if (area.left() <= stage.left() && area.top() <= stage.top() && area.right() >= stage.right() &&
      area.bottom() >= stage.bottom())
    area = stage;
  // Frames that draw nothing still get a cell, and the division below never meets a zero side.
  if (area.isEmpty()) area = {0, 0, 64, 64};
  // Shrinks but never enlarges: a 640 by 960 area gives 320 / 960, a third, so cells are 214 by
  // 320 and the pitch is 222.
  double scale = std::min(1.0, kMaxCellSide / std::max(area.width, area.height));
  double cw = std::ceil(area.width * scale), ch = std::ceil(area.height * scale);
  double pitch = std::max(cw, 72.0) + kGap;  // room for the caption under a narrow symbol
  int columns = std::min<int>(int(frames.size()), kMaxColumns);
  // Rounds up: 7 frames in 6 columns make (7 + 5) / 6 = 2 rows.
  int rows = (int(frames.size()) + columns - 1) / columns;

  rt::Sprite sheet;
  for (size_t i = 0; i < hosts.size(); ++i) {
    double x = kGap + double(i % columns) * pitch;
    double y = kGap + double(i / columns) * (ch + kCaptionHeight + kGap);
    auto* cell = sheet.addChild(std::make_unique<rt::Sprite>());
    cell->setPosition(x, y);
    auto* back = cell->addChild(std::make_unique<rt::Shape>());
    back->graphics().beginFill(kCellColor & 0xFFFFFF);
    back->graphics().drawRect(0, 0, cw, ch);
    auto* clip = cell->addChild(std::make_unique<rt::Shape>());
    clip->graphics().beginFill(0xFFFFFF);
    clip->graphics().drawRect(0, 0, cw, ch);
    RecordingHost* host = cell->addChild(std::move(hosts[i]));
    host->setScaleX(scale);
    host->setScaleY(scale);
    // Brings the area's top left corner, which may be negative, to the cell's origin.
    host->setPosition(-area.x * scale, -area.y * scale);
    // Keeps whatever lies outside the shared area from spilling into neighbouring cells.
    host->setMask(clip);
    rt::TextFieldDef d;
    d.width = pitch - kGap;
    d.height = kCaptionHeight;
    d.size = 14;
    d.color = 0xFFFFFF;
    auto* caption = cell->addChild(std::make_unique<rt::TextField>(d));
    caption->setPosition(0, ch);
    caption->setText(cells[i].caption);
    cells[i].box = {x, y, cw, ch};
    cells[i].scale = scale;
  }
  out.resize(int(kGap + columns * pitch), int(kGap + rows * (ch + kCaptionHeight + kGap)));
  rt::Renderer renderer;
  renderer.setBackground(kSheetColor);
  renderer.render(sheet, out, rt::Matrix{});
  return rt::Status::success();
}

}  // namespace qm
