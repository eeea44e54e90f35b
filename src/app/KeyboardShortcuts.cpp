/*
 * Turns key, gamepad and pointer events on the stage into taps on the controls the current scene
 * shows. Keys and most pad buttons meet in key(), which offers them in turn to the settings page,
 * the pause menu, a hidden frame, the log, the focus ring and last the scene's own control. Scene
 * controls are pressed through the stage's tap, so one that a touch could not reach does not
 * answer. The helpers shown on top are children of the stage, which owns them; weak references
 * tell the destructor which still exist.
 */
#include "app/KeyboardShortcuts.h"

#include <optional>

#include "ads/AdManager.h"
#include "app/FocusRing.h"
#include "app/Main.h"
#include "app/PauseMenu.h"
#include "app/PausedMark.h"
#include "app/SelfVoicing.h"
#include "game/Services.h"
#include "runtime/display/KeyNames.h"
#include "runtime/render/Renderer.h"
#include "runtime/speech/SilentSpeech.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/NativeBridge.h"
#include "scenecontrol/SceneController.h"
#include "scenetable/SceneTable.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"
#include "ui/PopupView.h"
#include "ui/Toast.h"
#include "views/ReaderSettingsPage.h"

namespace qm {

// The page is made before the menu, which takes a pointer to it, and the voicing before the ring,
// whose onFocus calls it. Without clicks there is no ring, hence the tests of ring_ throughout.
KeyboardShortcuts::KeyboardShortcuts(rt::Stage& stage, SceneController& scenes, AdManager* ads,
                                     const MyClickManager* clicks, std::unique_ptr<rt::Speech> speech)
    : stage_(stage), scenes_(scenes), ads_(ads) {
  listener_ = stage_.addEventListener(rt::KeyboardEvent::KEY_DOWN,
                                      [this](rt::Event& e) { onKey(static_cast<rt::KeyboardEvent&>(e).key); });
  pad_ = stage_.addEventListener(rt::GamepadEvent::BUTTON_DOWN,
                                 [this](rt::Event& e) { onPad(static_cast<rt::GamepadEvent&>(e).button); });
  press_ = stage_.addEventListener(rt::PointerEvent::PRESS, [this](rt::Event& e) { onPress(e); });
  release_ = stage_.addEventListener(rt::PointerEvent::RELEASE, [this](rt::Event& e) { onRelease(e); });
  move_ = stage_.addEventListener(rt::PointerEvent::MOVE, [this](rt::Event&) {
    // handling_ is above zero while a key or button is being handled. Pointer events arriving then
    // are put down to that key, and must not hide the ring it is using.
    if (handling_ == 0 && ring_) ring_->hide();
  });
  toast_ = stage_.addChild(std::make_unique<Toast>(stage_));
  toastRef_ = toast_->weak();
  paused_ = stage_.addChild(std::make_unique<PausedMark>(stage_));
  pausedRef_ = paused_->weak();
  GameServices& g = game();
  page_ = stage_.addChild(
      std::make_unique<ReaderSettingsPage>(stage_, *g.readerSettings, *g.myClickManager, g.soundMaster.get()));
  pageRef_ = page_->weak();
  // servicesFor hands this field to SettingView, which is how a scene's settings view gets at the
  // page.
  g.readerPage = page_;
  menu_ = stage_.addChild(std::make_unique<PauseMenu>(stage_, scenes_, page_));
  menuRef_ = menu_->weak();
  if (!speech) speech = std::make_unique<rt::SilentSpeech>();
  voicing_ = stage_.addChild(std::make_unique<SelfVoicing>(stage_, scenes_, *g.readerSettings, std::move(speech)));
  voicingRef_ = voicing_->weak();
  if (clicks) {
    ring_ = stage_.addChild(std::make_unique<FocusRing>(stage_, *clicks));
    ringRef_ = ring_->weak();
    ring_->onFocus = [this](rt::DisplayObject&) { voicing_->focused(ring_->label()); };
    // The dialogue frame comes last, after the scene's own controls, the same order goOnControl
    // tries them in.
    ring_->wholeScreenControls = [this] {
      std::vector<rt::DisplayObject*> out;
      if (IFScene* scene = scenes_.getStartScene()) {
        out = scene->goOnControls();
        if (rt::DisplayObject* frame = talkControl(*scene)) out.push_back(frame);
      }
      return out;
    };
  }
  // Shared by the menu and the page. Closing the page over an open menu reports nothing, since the
  // menu still holds the game; closing the menu afterwards does.
  auto closed = [this] {
    if (!menuHoldsGame() && onMenusClosed) onMenusClosed();
  };
  menu_->onClosed = closed;
  page_->onClosed = closed;
}

KeyboardShortcuts::~KeyboardShortcuts() {
  stage_.removeEventListener(listener_);
  stage_.removeEventListener(press_);
  stage_.removeEventListener(release_);
  stage_.removeEventListener(move_);
  stage_.removeEventListener(pad_);
  // At the end of a run the stage may have let its children go already.
  onMenusClosed = nullptr;
  // Both callbacks capture this object, so they are cleared before the menu and the page are taken
  // down.
  if (auto* m = static_cast<PauseMenu*>(menuRef_.get())) m->onClosed = nullptr;
  if (auto* p = static_cast<ReaderSettingsPage*>(pageRef_.get())) {
    p->onClosed = nullptr;
    p->detach();
  }
  // The root may be gone already, or may point to another page by now; only this object's own page
  // is cleared.
  if (Main* m = Main::getInstance(); m && m->readerPage == page_) m->readerPage = nullptr;
  // The ring goes before the voicing it calls, and the menu before the page it was given. Each
  // reference is read in its turn, so a child the stage has already dropped is passed over.
  for (const auto* ref : {&ringRef_, &voicingRef_, &menuRef_, &pageRef_, &toastRef_, &pausedRef_})
    if (rt::DisplayObject* t = ref->get(); t && t->parent()) t->parent()->takeChild(t).reset();
}

// Null when the scene has no row in the table, its row has no talkOf, or talkOf finds no talk.
rt::DisplayObject* KeyboardShortcuts::talkControl(IFScene& scene) const {
  const SceneRow* row = findSceneRow(scene.sceneTypeName());
  Talk* talk = row && row->talkOf ? row->talkOf(scene) : nullptr;
  return talk ? &talk->frame().tapTarget() : nullptr;
}

// Picks what Space and Enter press: the top popup's control if a popup is open, else the first of
// the scene's controls that a tap can reach, else the dialogue frame. The frame is returned
// untested, because the tap that follows checks its reach.
rt::DisplayObject* KeyboardShortcuts::goOnControl(IFScene& scene) const {
  // An open popup covers the scene: only its own control is in reach.
  if (auto* stack = dynamic_cast<PopupView*>(scene.getChildByName("popupView")); stack && !stack->viewQueue.empty())
    return stack->goOnControlOfTopView();
  std::string why;
  rt::Point at;
  for (rt::DisplayObject* control : scene.goOnControls())
    if (control && stage_.findTapPoint(*control, at, why)) return control;
  return talkControl(scene);
}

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
  if (key == "Space" || key == "Enter") return goOnControl(*scene);
  // The digit's character becomes the answer's number: '3' - '0' is 3. A choice view that is not
  // visible gives no control.
  if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') {
    auto* choice = dynamic_cast<ChoiceView*>(scene->getChildByName("choiceView"));
    return choice && choice->visible() ? choice->answerControl(key[0] - '0') : nullptr;
  }
  return nullptr;
}

void KeyboardShortcuts::hideFrame() {
  IFScene* scene = scenes_.getStartScene();
  if (!scene) return;
  const SceneRow* row = findSceneRow(scene->sceneTypeName());
  Talk* talk = row && row->talkOf ? row->talkOf(*scene) : nullptr;
  for (rt::DisplayObject* o :
       {talk ? static_cast<rt::DisplayObject*>(&talk->frame()) : nullptr, scene->getChildByName("headerMC")})
    if (o && o->visible()) {
      o->setVisible(false);
      // The reading is taken after the frame was hidden, so it includes that write. If it is 7
      // here and the scene later sets the visibility itself, it no longer matches and showHidden
      // leaves the object alone.
      hidden_.push_back({o->weak(), o->visibilityWrites()});
    }
}

// True means something had been hidden, even if nothing was shown again, and the caller then uses
// up the key or press.
bool KeyboardShortcuts::showHidden() {
  if (hidden_.empty()) return false;
  // What the scene itself has shown or hidden since stays as the scene left it.
  for (const Hidden& h : hidden_)
    if (rt::DisplayObject* obj = h.object.get(); obj && obj->visibilityWrites() == h.writes) obj->setVisible(true);
  hidden_.clear();
  return true;
}

void KeyboardShortcuts::screenshot() {
  toast_->setVisible(false);  // not in the picture
  // The stage is drawn afresh into its own buffer at stage size, so the toast hidden just above is
  // missing from the picture.
  rt::Framebuffer frame(stage_.stageWidth(), stage_.stageHeight());
  rt::Renderer().render(stage_, frame, {});
  std::string why;
  std::optional<std::string> path = rt::savePicture(frame.encodePng(), why);
  if (path)
    rt::DebugLog::write("screenshot: " + *path);
  else
    rt::DebugLog::write("screenshot: " + why);
  toast_->show(path ? "截图已保存" : "截图未能保存");
}

// Direction is 1 for PageUp and -1 for PageDown. Returns false, with nothing scrolled, when no log
// is on top of the popups or its lines cannot be reached by a pointer.
bool KeyboardShortcuts::scrollLogPage(int direction) {
  IFScene* scene = scenes_.getStartScene();
  auto* stack = scene ? dynamic_cast<PopupView*>(scene->getChildByName("popupView")) : nullptr;
  rt::MovieClip* top = stack && !stack->viewQueue.empty() ? stack->viewQueue.back() : nullptr;
  // The popup shown is the log itself or the clip that holds it.
  LogView* log = dynamic_cast<LogView*>(top);
  for (size_t i = 0; top && !log && i < top->numChildren(); ++i) log = dynamic_cast<LogView*>(top->children()[i]);
  MyScroll* scroll = log ? log->scrollView.get() : nullptr;
  if (!scroll || !scroll->TargetContainer) return false;
  // A page is the window's height, turned as wheel notches where the pointer reaches the lines.
  rt::Point at;
  std::string why;
  if (!stage_.findTapPoint(*scroll->TargetContainer, at, why)) return false;
  // If the window were 600 high and the step 60, a page would be 10 notches.
  double page = (scroll->VIEW_AREA_MAX_Y - scroll->VIEW_AREA_MIN_Y) / MyScroll::kWheelStep;
  stage_.wheel(at.x, at.y, direction * page);
  return true;
}

void KeyboardShortcuts::onKey(const std::string& name) {
  ++handling_;
  // Shift matters to Tab and C only.
  key(name == "Shift+Tab" || name == "Shift+C" ? name : rt::unshifted(name));
  --handling_;
}

// Start works the pause menu directly; the other buttons in the table act as the key beside them,
// and one not listed does nothing.
void KeyboardShortcuts::onPad(const std::string& button) {
  ++handling_;
  if (button == "start") {
    std::string why;
    if (menu_->isOpen())
      stage_.tap(menu_->button(PauseMenu::Choice::Resume), why);
    else if (canPause())
      menu_->open();
  } else {
    static const std::pair<const char*, const char*> kAs[] = {{"a", "Enter"},   {"b", "Escape"},   {"up", "Up"},
                                                              {"down", "Down"}, {"left", "Left"},  {"right", "Right"},
                                                              {"lb", "PageUp"}, {"rb", "PageDown"}};
    for (const auto& [pad, asKey] : kAs)
      if (button == pad) key(asKey);
  }
  --handling_;
}

// True means the key is used up. Without a ring it returns false, so the key goes on to the next
// candidate.
bool KeyboardShortcuts::moveFocus(const std::string& key) {
  if (!ring_) return false;
  if (key == "Tab" || key == "Shift+Tab") {
    ring_->step(key == "Tab" ? 1 : -1);
    return true;
  }
  static const std::pair<const char*, FocusRing::Direction> kArrows[] = {{"Up", FocusRing::Direction::Up},
                                                                         {"Down", FocusRing::Direction::Down},
                                                                         {"Left", FocusRing::Direction::Left},
                                                                         {"Right", FocusRing::Direction::Right}};
  for (const auto& [arrow, d] : kArrows)
    if (key == arrow) {
      ring_->move(d);
      return true;
    }
  return false;
}

// The order of the tests is the rule: whichever layer takes a key returns, so keys never reach the
// scene under an open page or menu. The screenshot, voice and copy keys come first and so leave a
// hidden frame hidden, which lets a picture be taken without it.
void KeyboardShortcuts::key(const std::string& key) {
  if (key == "S" || key == "F12") {
    screenshot();
    return;
  }
  // Reading aloud and copying change nothing on screen but the mark, wherever the player is.
  if (key == "V") {
    voicing_->toggle();
    return;
  }
  if (key == "Shift+C") {
    voicing_->copyToClipboard();
    return;
  }
  const bool pressKey = key == "Space" || key == "Enter";
  if (page_->isOpen()) {
    // Tab walks the page's controls with the ring as anywhere; the other keys are the page's own,
    // with its highlight, and put the ring away.
    if ((key == "Tab" || key == "Shift+Tab") && moveFocus(key)) {
      page_->highlightRowOf(ring_->focused());  // one place to look at, not two
      return;
    }
    if (pressKey && ring_ && ring_->shown()) {
      ring_->press();
      return;
    }
    if (ring_) ring_->hide();
    page_->onKey(key);
    return;
  }
  if (menu_->isOpen()) {
    std::string why;
    if (moveFocus(key)) return;
    if (pressKey && ring_ && ring_->shown()) {
      ring_->press();
      // A press that opened the settings page leaves the ring behind, on a covered button.
      if (page_->isOpen()) ring_->hide();
      return;
    }
    // Keys that neither move the ring nor resume the game end here.
    if (key == "Escape" || pressKey) stage_.tap(menu_->button(PauseMenu::Choice::Resume), why);
    return;
  }
  // The first key after H only brings the frame back: Enter does not also advance the talk, and a
  // second H does not hide it again.
  if (showHidden()) return;
  if (key == "H") {
    hideFrame();
    return;
  }
  if (key == "PageUp" || key == "PageDown") {
    scrollLogPage(key == "PageUp" ? 1 : -1);
    return;
  }
  if (moveFocus(key)) return;
  // With the ring on a control, the press is that control's; where no touch reaches it, nothing.
  if (pressKey && ring_ && ring_->shown()) {
    ring_->press();
    return;
  }
  rt::DisplayObject* control = controlFor(key);
  // Escape opens the menu only when there is no overlay or popup control for it to press.
  if (!control && key == "Escape" && canPause()) {
    menu_->open();
    return;
  }
  std::string why;
  // Hidden, covered or not yet touchable: a tap there would not reach it either.
  if (control) stage_.tap(*control, why);
}

bool KeyboardShortcuts::menuHoldsGame() const { return menu_->isOpen() || (page_->isOpen() && page_->heldGame()); }

// The page closes first: while the menu is still open, the closed callback stays quiet, and the
// menu's own closing then reports the end.
void KeyboardShortcuts::closeMenus() {
  if (page_->isOpen()) page_->close();
  if (menu_->isOpen()) menu_->choose(PauseMenu::Choice::Resume);
}

// No pause without a scene, during a change of scene, with an open popup, or while the choice view
// has isStartStopwatch set.
bool KeyboardShortcuts::canPause() const {
  IFScene* scene = scenes_.getStartScene();
  if (!scene || scenes_.changing() || scenes_.getStartClass().empty()) return false;
  if (auto* stack = dynamic_cast<PopupView*>(scene->getChildByName("popupView")); stack && !stack->viewQueue.empty())
    return false;
  auto* choice = dynamic_cast<ChoiceView*>(scene->getChildByName("choiceView"));
  return !(choice && choice->isStartStopwatch);
}

// True when nothing from the target up to the stage listens for a press or release. The stage
// itself is left out because this class listens there, and counting it would make no spot bare.
bool KeyboardShortcuts::bare(const rt::DisplayObject* target) const {
  for (const rt::DisplayObject* o = target; o && o != &stage_; o = o->parent())
    if (o->hasEventListener(rt::PointerEvent::PRESS) || o->hasEventListener(rt::PointerEvent::RELEASE)) return false;
  return true;
}

void KeyboardShortcuts::onPress(rt::Event& e) {
  if (handling_ == 0 && ring_) ring_->hide();
  bareDown_ = bare(e.target());
  // A press that brings the frame back is remembered, so its release does not also advance the
  // talk.
  pressShowedFrame_ = showHidden();
}

// Only a press and a release that both land on bare ground count as a tap on the frame. The flags
// are cleared before that tap, so a release it causes here finds no press pending and cannot start
// another.
void KeyboardShortcuts::onRelease(rt::Event& e) {
  bool wasBare = bareDown_ && !pressShowedFrame_;
  bareDown_ = false;
  pressShowedFrame_ = false;
  if (!wasBare || !bare(e.target())) return;
  IFScene* scene = scenes_.getStartScene();
  rt::DisplayObject* frame = scene ? talkControl(*scene) : nullptr;
  std::string why;
  // The frame's own tap: where a touch cannot reach the frame (a popup, a cover, a hidden frame), nothing.
  if (frame) stage_.tap(*frame, why);
}

}  // namespace qm
