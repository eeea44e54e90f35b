#include "app/KeyboardShortcuts.h"

#include "runtime/headless/InputScript.h"
#include "scenecontrol/SceneController.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"

namespace qm {

KeyboardShortcuts::KeyboardShortcuts(rt::Stage& stage, SceneController& scenes) : stage_(stage), scenes_(scenes) {
  listener_ = stage_.addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                      [this](rt::Event& e) { onKey(static_cast<rt::KeyboardEvent&>(e).key); });
}

KeyboardShortcuts::~KeyboardShortcuts() { stage_.removeEventListener(listener_); }

void KeyboardShortcuts::onKey(const std::string& key) {
  IFScene* scene = scenes_.getStartScene();
  if (!scene) return;
  if (key == "Escape") {
    auto* stack = dynamic_cast<PopupView*>(scene->getChildByName("popupView"));
    if (stack && !stack->viewQueue.empty()) stack->popView();
    return;
  }
  if (key != "Space" && key != "Return" && key != "Keypad Enter") return;
  auto* frame = dynamic_cast<SpeakFrame*>(scene->findPath("speakFrame"));
  rt::Point p;
  std::string why;
  if (!frame || !rt::InputScript::findTapPoint(stage_, frame->tapTarget(), p, why)) return;
  // The touch lands where a click on the frame would; a popup over it takes it instead.
  stage_.pointerDown(p.x, p.y);
  stage_.pointerUp(p.x, p.y);
}

}  // namespace qm
