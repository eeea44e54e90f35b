/*
 * Keeps the open popups in viewQueue, the last one on top, and moves the backdrop directly beneath
 * that one. An animated push or pop only starts a run on the view and records it in animationView;
 * play_loop must be called regularly to notice that the clip has stopped and to let
 * finishPopAnimation settle the state. A closing view therefore stays in the queue until its run
 * ends. The scene's banner stops on a push and starts again when the stack empties.
 */
#include "ui/PopupView.h"

#include <algorithm>
#include <string>

#include "runtime/display/Errors.h"
#include "ui/PopupViewStatus.h"

namespace qm {

const std::vector<rt::NeededChild>& PopupView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"background", rt::NeededChild::Clip},
  };
  return needs;
}

PopupView::PopupView() : MovieClip("PopupView"), popupViewStatus(PopupViewStatus::NOT_SHOWING) {
  setVisible(false);
  // The backdrop takes every touch on it; nothing reaches the scene below.
  setMouseChildren(false);
}

PopupView::~PopupView() = default;

rt::MovieClip& PopupView::background() { return child<rt::MovieClip>("background"); }

void PopupView::_init(rt::DisplayObject*, MyClickManager& clicks, AdBanner* ad, rt::DisplayObject* adArea) {
  rootAd = ad;
  rootAdArea = adArea;
  // An earlier registration is dropped first, while clicks_ still points to the manager that holds
  // it.
  _remove();
  // The empty handler is enough to register the backdrop, and the brightness of 0 keeps a press
  // from tinting it.
  clicks.addEventListener(&background(), [](rt::PointerEvent&) {});
  clicks.setDownBrightness(&background(), 0);
  clicks_ = &clicks;
}

// The order matters: the backdrop goes to the front first and the view after it, so older views
// end up beneath the backdrop. The stack must have a parent here.
void PopupView::raise(rt::MovieClip* view) {
  rt::Sprite* p = parent();
  p->addChild(this);
  p->addChild(view);
}

void PopupView::pushNewView(rt::MovieClip* newView, bool startAnimation) {
  // A view that is not a sibling of the stack is ignored without an error, since raise could not
  // order it against the backdrop.
  if (!newView || !parent() || newView->parent() != parent()) return;
  if (rootAd && rootAdArea) rootAd->_stop();
  setVisible(true);
  newView->setVisible(true);
  raise(newView);
  viewQueue.push_back(newView);
  popupViewStatus = PopupViewStatus::SHOWING;
  // A clip with a single frame has no opening run and counts as showing at once.
  if (startAnimation && newView->totalFrames() > 1) startPopAnimation(PopupViewStatus::START_ANIMATION, newView);
}

void PopupView::popView(bool isAnimation) {
  if (viewQueue.empty()) {
    setVisible(false);
    startRootSceneAd();
    return;
  }
  rt::MovieClip* view = viewQueue.back();
  viewQueue.pop_back();
  // A view on its last frame has no closing run left to play, so it goes at once, as does a
  // one-frame clip. finishAnimationFunction does not run on this path.
  if (view->currentFrame() == view->totalFrames() || !isAnimation) {
    background().gotoAndStop(1);
    view->setVisible(false);
    if (viewQueue.empty()) {
      setVisible(false);
      startRootSceneAd();
    } else {
      rt::MovieClip* top = viewQueue.back();
      raise(top);
      top->setVisible(true);
    }
    return;
  }
  // The view goes back on the queue because removeLastView takes it off when the run ends. A view
  // open at frame 14 plays on from 15.
  viewQueue.push_back(view);
  popupViewStatus = PopupViewStatus::CLOSE_ANIMATION;
  animationView = view;
  view->gotoAndPlay(view->currentFrame() + 1);
}

void PopupView::play_loop() {
  if (animationView && !animationView->isPlaying()) finishPopAnimation();
}

void PopupView::startPopAnimation(const std::string& status, rt::MovieClip* view) {
  popupViewStatus = status;
  animationView = view;
  view->gotoAndPlay(2);
}

void PopupView::finishPopAnimation() {
  // Cleared first so that play_loop does not handle the same end twice. The closing view is still
  // in the queue and visible while the action runs.
  animationView = nullptr;
  if (popupViewStatus == PopupViewStatus::CLOSE_ANIMATION) {
    // The action may replace or clear itself (the item views do): call a copy.
    if (finishAnimationFunction) {
      std::function<void()> action = finishAnimationFunction;
      action();
    }
    removeLastView();
    popupViewStatus = PopupViewStatus::NOT_SHOWING;
  } else {
    popupViewStatus = PopupViewStatus::SHOWING;
  }
}

void PopupView::removeLastView() {
  if (viewQueue.empty()) {
    setVisible(false);
    return;
  }
  rt::MovieClip* view = viewQueue.back();
  viewQueue.pop_back();
  view->setVisible(false);
  background().gotoAndStop(1);
  if (viewQueue.empty()) {
    setVisible(false);
    startRootSceneAd();
  } else {
    raise(viewQueue.back());
  }
}

void PopupView::removeAllView() {
  startRootSceneAd();
  for (rt::MovieClip* v : viewQueue) v->setVisible(false);
  viewQueue.clear();
  setVisible(false);
}

void PopupView::startRootSceneAd() {
  if (rootAd && rootAdArea) rootAd->_start(rootAdArea);
}

namespace {

// Holds controls weakly, so a destroyed one reads as null and is passed over in lookups. Adding
// the same control twice keeps one entry; a null control throws.
void addControl(std::vector<rt::WeakRef<rt::DisplayObject>>& list, rt::DisplayObject* control, const char* what) {
  if (!control) throw rt::ProgrammingError(std::string("PopupView::") + what + ": no control given");
  for (const auto& c : list)
    if (c.get() == control) return;
  list.push_back(control->weak());
}

// Returns the first registered control that lies inside the top view. Controls of views further
// down are not considered, so a covered popup cannot be answered.
rt::DisplayObject* controlOfTop(const std::vector<rt::MovieClip*>& views,
                                const std::vector<rt::WeakRef<rt::DisplayObject>>& list) {
  if (views.empty()) return nullptr;
  rt::MovieClip* top = views.back();
  for (const auto& c : list)
    if (rt::DisplayObject* control = c.get(); control && top->contains(control)) return control;
  return nullptr;
}

}  // namespace

void PopupView::setCancelControl(rt::DisplayObject* control) {
  addControl(cancelControls_, control, "setCancelControl");
}

rt::DisplayObject* PopupView::cancelControlOfTopView() const { return controlOfTop(viewQueue, cancelControls_); }

void PopupView::setGoOnControl(rt::DisplayObject* control) { addControl(goOnControls_, control, "setGoOnControl"); }

rt::DisplayObject* PopupView::goOnControlOfTopView() const { return controlOfTop(viewQueue, goOnControls_); }

void PopupView::_remove() {
  if (!clicks_) return;
  clicks_->removeEventListener(&background());
  clicks_ = nullptr;
}

}  // namespace qm
