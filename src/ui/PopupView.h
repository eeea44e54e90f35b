// A scene's popup stack: views open one above the other with their opening and closing runs, over a
// full-screen backdrop that blocks touches to the scene. The views are the scene's own clips, laid
// out beside the stack (they must be its siblings); the stack only orders, shows, hides and
// animates them, and can pause one banner of its scene while it is not empty.
// Popup clips: frame 1 closed (stopped); an opening run from frame 2 to an open frame that stops;
// a closing run from the frame after it to the last frame, which stops.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"
#include "ui/AdBanner.h"
#include "ui/MyClickManager.h"

namespace qm {

class PopupView : public rt::MovieClip {
 public:
  PopupView();
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~PopupView() override;

  // `clicks` makes the backdrop take touches; it must outlive the stack's registration (until _remove).
  void _init(rt::DisplayObject* parentScene, MyClickManager& clicks, AdBanner* ad = nullptr,
             rt::DisplayObject* adArea = nullptr);
  void play_loop();
  void pushNewView(rt::MovieClip* newView, bool startAnimation = true);
  void popView(bool isAnimation = true);
  void removeLastView();
  void removeAllView();
  void startRootSceneAd();
  void startPopAnimation(const std::string& status, rt::MovieClip* view);
  void finishPopAnimation();
  void _remove();

  // The control of a view whose tap closes it or answers "no" (a close or "no" button); the Esc key
  // taps the top view's one. A view without one (a timed question) is not dismissed by a key.
  void setCancelControl(rt::DisplayObject* control);
  rt::DisplayObject* cancelControlOfTopView() const;
  // The control of a view whose tap carries on (a close, "yes" or "OK" button); Space and Enter tap
  // the top view's one. A view without one (a question) is not answered by those keys.
  void setGoOnControl(rt::DisplayObject* control);
  rt::DisplayObject* goOnControlOfTopView() const;

  std::vector<rt::MovieClip*> viewQueue;
  std::string popupViewStatus;
  rt::MovieClip* animationView = nullptr;
  std::function<void()> finishAnimationFunction;
  AdBanner* rootAd = nullptr;
  rt::DisplayObject* rootAdArea = nullptr;

 private:
  rt::MovieClip& background();
  void raise(rt::MovieClip* view);
  MyClickManager* clicks_ = nullptr;  // set while the backdrop is registered
  std::vector<rt::WeakRef<rt::DisplayObject>> cancelControls_;
  std::vector<rt::WeakRef<rt::DisplayObject>> goOnControls_;
};

}  // namespace qm
