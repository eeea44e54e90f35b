#include "app/KeyboardShortcuts.h"

#include "scenecontrol/SceneController.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"

namespace qm {

KeyboardShortcuts::KeyboardShortcuts(rt::Stage& stage, SceneController& scenes) : stage_(stage), scenes_(scenes) {
  listener_ = stage_.addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                      [this](rt::Event& e) { onKey(static_cast<rt::KeyboardEvent&>(e).key); });
}

KeyboardShortcuts::~KeyboardShortcuts() { stage_.removeEventListener(listener_); }

rt::DisplayObject* KeyboardShortcuts::controlFor(const std::string& key) const {
  IFScene* scene = scenes_.getStartScene();
  if (!scene) return nullptr;
  if (key == "Escape") {
    auto* stack = dynamic_cast<PopupView*>(scene->getChildByName("popupView"));
    return stack ? stack->cancelControlOfTopView() : nullptr;
  }
  if (key == "Space" || key == "Enter") {
    auto* frame = dynamic_cast<SpeakFrame*>(scene->findPath("speakFrame"));
    // The meeting keeps its frame in a holder that shows and hides it.
    if (!frame) frame = dynamic_cast<SpeakFrame*>(scene->findPath("speakFrameAnime.speakFrame"));
    return frame ? &frame->tapTarget() : nullptr;
  }
  return nullptr;
}

void KeyboardShortcuts::onKey(const std::string& key) {
  rt::DisplayObject* control = controlFor(key);
  rt::Point p;
  std::string why;
  // Hidden, covered or not yet touchable: a tap there would not reach it either.
  if (!control || !stage_.findTapPoint(*control, p, why)) return;
  stage_.pointerDown(p.x, p.y);
  stage_.pointerUp(p.x, p.y);
}

}  // namespace qm
