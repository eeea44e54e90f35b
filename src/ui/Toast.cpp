/*
 * Builds a rounded panel with a centred text field once, hidden, and then reuses it for each
 * message. show() sets the frame counter, and a stage frame listener counts it down and hides the
 * panel at zero.
 */
#include "ui/Toast.h"

#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/SymbolDef.h"

namespace qm {

namespace {
constexpr double kWidth = 440, kHeight = 56;
}  // namespace

Toast::Toast(rt::Stage& stage) : stage_(stage) {
  setName("toast");
  setMouseEnabled(false);
  setMouseChildren(false);
  setVisible(false);
  auto* back = addChild(std::make_unique<rt::Shape>());
  back->graphics().beginFill(0x000000, 0.7);
  back->graphics().drawRoundRect(0, 0, kWidth, kHeight, 16);
  back->graphics().endFill();
  rt::TextFieldDef d;
  d.width = kWidth;
  d.height = kHeight - 16;
  d.size = 24;
  d.color = 0xFFFFFF;
  d.align = "center";
  field_ = addChild(std::make_unique<rt::TextField>(d));
  field_->setPosition(0, 12);
  // Centred across: a stage 640 wide gives x = (640 - 440) / 2 = 100.
  setPosition((stage_.stageWidth() - kWidth) / 2, stage_.stageHeight() * 0.42);
  frame_ = stage_.addFrameListener([this] {
    // At zero the counter rests, so the panel is hidden once per showing.
    if (framesLeft_ > 0 && --framesLeft_ == 0) setVisible(false);
  });
}

// The listener captures this object, so it must go first; the stage has to outlive the toast.
Toast::~Toast() { stage_.removeFrameListener(frame_); }

void Toast::show(const std::string& text) {
  field_->setText(text);
  framesLeft_ = kFrames;
  setVisible(true);
  // Above whatever has been added to the stage since.
  if (parent() == &stage_) stage_.addChild(this);
}

std::string Toast::text() const { return field_->text(); }

}  // namespace qm
