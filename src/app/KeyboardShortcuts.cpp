#include "app/KeyboardShortcuts.h"

#include "ads/AdManager.h"
#include "scenecontrol/SceneController.h"
#include "story/SpeakFrame.h"
#include "ui/PopupView.h"

namespace qm {

KeyboardShortcuts::KeyboardShortcuts(rt::Stage& stage, SceneController& scenes, AdManager* ads)
    : stage_(stage), scenes_(scenes), ads_(ads) {
  listener_ = stage_.addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                      [this](rt::Event& e) { onKey(static_cast<rt::KeyboardEvent&>(e).key); });
}

KeyboardShortcuts::~KeyboardShortcuts() { stage_.removeEventListener(listener_); }

rt::DisplayObject* KeyboardShortcuts::controlFor(const std::string& key) const {
  // An overlay covers whatever the scene shows, its popups included.
  if (key == "Escape" && ads_)
    if (rt::DisplayObject* close = ads_->overlayCloseButton()) return close;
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
  std::string why;
  // Hidden, covered or not yet touchable: a tap there would not reach it either.
  if (control) stage_.tap(*control, why);
}

}  // namespace qm
