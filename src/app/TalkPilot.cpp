/*
 * Moves the talk on by deciding on each frame event whether to tap the dialogue frame. onFrame
 * first reads the settings and the Ctrl state kept by the key listeners, then asks tappableTalk
 * for a talk that is free to move, and lastly chooses between skipping a read line and waiting out
 * the auto-forward delay. The wait is counted in frames and belongs to one shown line.
 */
#include "app/TalkPilot.h"

#include <cmath>

#include "scenecontrol/IFScene.h"
#include "scenecontrol/SceneController.h"
#include "scenetable/SceneTable.h"
#include "store/ReaderSettings.h"
#include "story/ChoiceView.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"
#include "ui/PopupView.h"

namespace qm {

namespace {
using Id = TextIdentifier::Id;

// Lines that open a question as they are shown: the player answers them, nobody else.
bool asks(Id code) { return code == Id::ChoicesInRoom || code == Id::Choices || code == Id::ChoicesInRound; }
}  // namespace

TalkPilot::TalkPilot(rt::Stage& stage, SceneController& scenes, ReaderSettings& settings)
    : stage_(stage), scenes_(scenes), settings_(settings) {
  frame_ = stage_.addFrameListener([this] { onFrame(); });
  keyDown_ = stage_.addEventListener(rt::KeyboardEvent::KEY_DOWN, [this](rt::Event& e) {
    if (static_cast<rt::KeyboardEvent&>(e).key == "Ctrl") ctrlHeld_ = true;
  });
  keyUp_ = stage_.addEventListener(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) {
    if (static_cast<rt::KeyboardEvent&>(e).key == "Ctrl") ctrlHeld_ = false;
  });
  // A window that loses its focus hears no key come up: Ctrl counts as let go.
  deactivate_ = stage_.addEventListener(rt::Event::DEACTIVATE, [this](rt::Event&) { ctrlHeld_ = false; });
}

TalkPilot::~TalkPilot() {
  // The listeners capture this, so they have to go before the object does.
  stage_.removeFrameListener(frame_);
  stage_.removeEventListener(keyDown_);
  stage_.removeEventListener(keyUp_);
  stage_.removeEventListener(deactivate_);
}

// The first test that fails gives the reason, and why may be null when nobody wants it. The scene
// tests come first because the later ones look things up in that scene.
Talk* TalkPilot::tappableTalk(std::string* why, bool reach) const {
  auto no = [why](const char* reason) -> Talk* {
    if (why) *why = reason;
    return nullptr;
  };
  IFScene* scene = scenes_.getStartScene();
  if (!scene || scenes_.changing() || scenes_.getStartClass().empty()) return no("no scene, or a scene change");
  const SceneRow* row = findSceneRow(scene->sceneTypeName());
  Talk* talk = row && row->talkOf ? row->talkOf(*scene) : nullptr;
  if (!talk) return no("the scene has no talk");
  if (!talk->onShownLine()) return no("no line on show");
  if (asks(talk->code())) return no("the line asks a question");
  if (auto* stack = dynamic_cast<PopupView*>(scene->getChildByName("popupView")); stack && !stack->viewQueue.empty())
    return no("a popup is open");
  if (auto* choice = dynamic_cast<ChoiceView*>(scene->getChildByName("choiceView"));
      choice && (choice->visible() || choice->isStartStopwatch))
    return no("a question is on screen");
  SpeakFrame& frame = talk->frame();
  if (frame.isInterval) return no("the line's tap lock-out");
  // A visible frame inside a hidden parent is still hidden, so the walk climbs to the stage.
  for (const rt::DisplayObject* o = &frame.tapTarget(); o && o != &stage_; o = o->parent())
    if (!o->visible()) return no("the frame is hidden");
  if (reach) {
    rt::Point at;
    std::string covered;
    if (!stage_.findTapPoint(frame.tapTarget(), at, covered)) return no("no touch reaches the frame");
  }
  return talk;
}

std::string TalkPilot::whyNot() const {
  std::string why;
  tappableTalk(&why, true);
  return why;
}

void TalkPilot::onFrame() {
  if (settings_.keepsTheGamesOwnPace()) return;
  bool skipping = ctrlHeld_ || settings_.skipRead();
  bool forward = settings_.autoForward();
  if (!skipping && !forward) return;
  Talk* talk = tappableTalk(nullptr, false);
  // Whatever blocks the talk also restarts the delay, so a closed popup is followed by a full
  // wait.
  if (!talk) {
    waited_ = 0;
    return;
  }
  bool tap = false;
  if (skipping && talk->lineReadBefore()) {
    tap = true;  // typing or whole: the first tap completes it, the next moves on
  } else if (forward) {
    // A new line or one still typing sets the count to 0. A delay of 15 tenths at 60 frames a
    // second gives 15 * 60 / 10 = 90, so the tap comes on the 90th frame after the last reset.
    if (line_ != Talk::linesShown() || talk->isTyping()) {
      line_ = Talk::linesShown();
      waited_ = 0;
    } else if (++waited_ >= int(std::lround(settings_.autoForwardDelayTenths() * stage_.frameRate() / 10.0))) {
      tap = true;
    }
  }
  if (!tap) return;
  // Covered (a cover, a blocker over an entrance): no tap lands, and the line waits on.
  std::string why;
  // waited_ stays as it is when the tap fails, so auto-forward tries again on the next frame.
  if (!stage_.tap(talk->frame().tapTarget(), why)) return;
  ++taps_;
  waited_ = 0;
}

}  // namespace qm
