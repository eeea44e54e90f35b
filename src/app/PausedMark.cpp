/*
 * Builds a hidden label once, centred on the stage, then lets two stage events flip its
 * visibility. Losing the focus shows it and adds it to the stage again, which brings it to the
 * front; getting the focus back hides it.
 */
#include "app/PausedMark.h"

#include <memory>

#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/library/SymbolDef.h"

namespace qm {

namespace {
constexpr double kWidth = 200, kHeight = 64;
}  // namespace

PausedMark::PausedMark(rt::Stage& stage) : stage_(stage) {
  setName("pausedMark");
  setMouseEnabled(false);
  setMouseChildren(false);
  setVisible(false);
  // Drawn as the game's buttons are: a dark pill with a gold edge.
  auto* back = addChild(std::make_unique<rt::Shape>());
  back->graphics().lineStyle(2, 0xc9a45c);
  back->graphics().beginFill(0x2b2436, 0.9);
  back->graphics().drawRoundRect(0, 0, kWidth, kHeight, kHeight / 2);
  back->graphics().endFill();
  rt::TextFieldDef d;
  d.width = kWidth;
  d.height = 40;
  d.size = 28;
  d.color = 0xf2e8d0;
  d.align = "center";
  d.bold = true;
  auto* text = addChild(std::make_unique<rt::TextField>(d));
  text->setPosition(0, 12);
  text->setText("已暂停");
  // Worked out once, from the stage's size at construction: a 640×960 stage gives (220, 448).
  setPosition((stage_.stageWidth() - kWidth) / 2, (stage_.stageHeight() - kHeight) / 2);
  deactivate_ = stage_.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) {
    setVisible(true);
    if (parent() == &stage_) stage_.addChild(this);  // above everything
  });
  activate_ = stage_.addEventListener(rt::Event::ACTIVATE, [this](rt::Event&) { setVisible(false); });
}

PausedMark::~PausedMark() {
  // Both listeners hold this object's address, so they must go before it does, and the stage must
  // outlive the mark.
  stage_.removeEventListener(deactivate_);
  stage_.removeEventListener(activate_);
}

}  // namespace qm
