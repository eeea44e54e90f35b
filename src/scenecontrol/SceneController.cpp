/*
 * Changes the scene on show under a cover: a request decides which scenes leave, wait or come, and
 * onFrame(), run by a stage frame listener, finishes the change later. The request methods move
 * scenes between targetScene, beforeScene and the two parked slots, then call startChange(), which
 * restarts the cover. At cover frame 10 the scenes told to go are deleted and the incoming one is
 * built or put back, so targetScene is empty from a replace or push until then. The cover lifts
 * once the frame rate has held and no interstitial shows; then the scene is started or told it has
 * returned.
 */
#include "scenecontrol/SceneController.h"

#include <cmath>
#include <stdexcept>

#include "runtime/display/Errors.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"
#include "store/MyFileObject.h"

namespace qm {

SceneController::SceneController(rt::Sprite& root, const int& rootFps, SceneChangeAds* ads, MyFileObject* store)
    : loading(std::make_unique<Loading>()), root_(root), rootFps_(rootFps), ads_(ads), store_(store) {}

SceneController::~SceneController() {
  // The listener captures this, so it must not outlive the controller; the runtime itself may
  // already be gone here, hence currentOrNull().
  if (frameListener_)
    if (rt::Runtime* r = rt::Runtime::currentOrNull()) r->stage().removeFrameListener(frameListener_);
}

void SceneController::registerScene(SceneType type) { sceneArr.push_back(std::move(type)); }

bool SceneController::isRegistered(const std::string& type) const {
  for (const SceneType& t : sceneArr)
    if (t.name == type) return true;
  return false;
}

double SceneController::nowMs() const { return rt::Runtime::current().clock().nowMs(); }

void SceneController::request(int div, bool ad) {
  changeDiv = div;
  interAD_display = ad;
}

void SceneController::toScene(const std::string& type, bool ad) { toScene(type, std::any(), typeid(void), ad); }

void SceneController::addScene(const std::string& type, bool ad) { addScene(type, std::any(), typeid(void), ad); }

// Both callers run this before they move any scene, so a mismatched request throws with the
// current scenes untouched. typeid(void) stands for "no request". A later request overwrites the
// one held here.
void SceneController::holdRequest(const std::string& type, std::any request, std::type_index requestType) {
  for (const SceneType& t : sceneArr) {
    if (t.name != type) continue;
    if (t.request != requestType)
      throw rt::ProgrammingError(
          "★ERROR: " + type +
          (t.request == typeid(void)
               ? " starts without a request; change to it by name"
               : " starts from its request (scenecontrol/SceneRequests.h); pass one to the change"));
    break;
  }
  // An unregistered type is reported at the cover point, where the scene would be built.
  targetRequest_ = std::move(request);
}

void SceneController::toScene(const std::string& type, std::any req, std::type_index requestType, bool ad) {
  holdRequest(type, std::move(req), requestType);
  request(0, ad);
  // Counted only while a scene is there to replace: a second toScene() before the cover point
  // finds targetScene empty and adds nothing to the count.
  if (ads_ && ads_->sceneChangeOn() && ad && targetScene) ads_->countSceneChange();
  if (targetScene) {
    // Both slots are full when, for example, a return to a parked scene is followed by toScene()
    // before the cover point.
    retire(beforeScene);  // an earlier request's outgoing scene, not yet deleted
    beforeScene = std::move(targetScene);
    beforeClass = targetClass;
    beforeScene->_remove();
  }
  // The waiting scenes end with this request: a request made before the cover point must not find them.
  for (auto* slot : {&parkedScene, &lowerParkedScene}) {
    if (!*slot) continue;
    (*slot)->_remove();
    retire(*slot);
  }
  parkedClass.clear();
  lowerParkedClass.clear();
  targetClass = type;
  startChange();
}

void SceneController::addScene(const std::string& type, std::any req, std::type_index requestType, bool ad) {
  if (lowerParkedScene) throw rt::ProgrammingError("★ERROR: addScene nests at most two scenes deep");
  holdRequest(type, std::move(req), requestType);
  request(1, ad);
  if (ads_ && ads_->sceneChangeOn() && ad) ads_->countSceneChange();
  // The older waiting scene moves down before the current one takes its slot. With A parked and B
  // on show, adding C leaves A in the lower slot, B parked, and C to be built at the cover point.
  if (parkedScene) {
    lowerParkedScene = std::move(parkedScene);
    lowerParkedClass = parkedClass;
  }
  if (targetScene) {
    parkedScene = std::move(targetScene);
    parkedClass = targetClass;
    parkedScene->onParked();
  }
  targetClass = type;
  startChange();
}

// The returning scene already exists, so it becomes targetScene at once and is later shown with
// onReturned() instead of _start(). Without a current scene, as between a replace and its cover
// point, the call does nothing.
void SceneController::returnToParked(bool ad) {
  if (!targetScene) return;
  if (!parkedScene) throw rt::ProgrammingError("toTaikiFukki: no scene is waiting (check getTaikiScene() first)");
  request(2, ad);
  if (ads_ && ads_->sceneChangeOn() && ad) ads_->countSceneChange();
  retire(beforeScene);
  beforeScene = std::move(targetScene);
  beforeClass = targetClass;
  beforeScene->_remove();
  targetScene = std::move(parkedScene);
  targetClass = parkedClass;
  parkedClass.clear();
  if (lowerParkedScene) {
    parkedScene = std::move(lowerParkedScene);
    parkedClass = lowerParkedClass;
    lowerParkedClass.clear();
  }
  startChange();
}

// Skips over the nearer waiting scene: with A lower, B parked and C on show, C and B are both told
// _remove() and A comes back.
void SceneController::returnToLowerParked(bool ad) {
  if (!targetScene) return;
  if (!parkedScene || !lowerParkedScene)
    throw rt::ProgrammingError("toTaikiAndTaikiFukki: two scenes must be waiting (check getTaikiAndTaikiScene())");
  request(2, ad);
  if (ads_ && ads_->sceneChangeOn() && ad) ads_->countSceneChange();
  retire(beforeScene);
  beforeScene = std::move(targetScene);
  beforeClass = targetClass;
  beforeScene->_remove();
  parkedScene->_remove();
  retire(parkedScene);
  parkedClass.clear();
  targetScene = std::move(lowerParkedScene);
  targetClass = lowerParkedClass;
  lowerParkedClass.clear();
  startChange();
}

void SceneController::startChange() {
  is_start = false;
  if (ads_ && ads_->sceneChangeOn() && interAD_display) ads_->stopShowingAds();
  fpsCheckTime = nowMs();
  fpsCnt = 0;
  // A one-time value above zero overrides the default for this change; onFrame() clears it when
  // the change completes.
  use_fps_ok_per = onetime_fps_ok_per > 0 ? onetime_fps_ok_per : def_fps_ok_per;
  use_fps_ok_sec = onetime_fps_ok_sec > 0 ? onetime_fps_ok_sec : def_fps_ok_sec;
  // A request that supersedes an unfinished change reuses the running listener, so frames are not
  // counted twice.
  if (!frameListener_) frameListener_ = rt::Runtime::current().stage().addFrameListener([this] { onFrame(); });
  root_.addChild(loading.get());
  loading->gotoAndPlay(2);
}

void SceneController::onFrame() {
  ++fpsCnt;
  if (loading->currentFrame() < 10) return;
  if (loading->currentFrame() == 10) {
    disposeOutgoing();
    createIncoming();
    // Added again after the incoming scene so that the cover stays on top of it. Moving on to
    // frame 11 keeps this block from running again for the same change.
    root_.addChild(loading.get());
    loading->gotoAndStop(11);
    if (ads_ && ads_->interstitialShowing()) ads_->raiseInterstitial();
  }
  // With rootFps_ 30, use_fps_ok_sec 0.5 and use_fps_ok_per 0.8 this is trunc(15) * 0.8 = 12
  // frames, which must arrive within 500 ms. If they take longer, the count and clock restart and
  // the cover stays down.
  double needed = std::trunc(rootFps_ * use_fps_ok_sec) * use_fps_ok_per;
  if (fpsCnt < needed) return;
  double now = nowMs();
  if (now - fpsCheckTime <= 1000 * use_fps_ok_sec) {
    if (ads_ && ads_->interstitialShowing()) {
      loading->gotoAndStop(11);
      return;
    }
    if (interstitialCheck()) {
      loading->gotoAndStop(11);
      return;
    }
    loading->play();
    // The listener and the one-time values are cleared before the scene is called, so a _start()
    // that requests another change registers a new listener and keeps its own settings.
    rt::Runtime::current().stage().removeFrameListener(frameListener_);
    frameListener_ = 0;
    is_start = true;
    onetime_fps_ok_per = 0;
    onetime_fps_ok_sec = 0;
    if (targetScene) {
      if (changeDiv == 2)
        targetScene->onReturned();
      else
        targetScene->_start();
    }
  } else {
    fpsCnt = 0;
    fpsCheckTime = now;
  }
}

bool SceneController::interstitialCheck() {
  if (!ads_) return false;
  double nowSec = nowMs() / 1000;
  if (!ads_->sceneChangeOn()) {
    // While the mode is off the clock keeps moving up to now, so the interval is measured from
    // when the mode was last off.
    ads_->lastCMTime() = nowSec;
    return false;
  }
  if (!interAD_display || ads_->interstitialShowing()) return false;
  double disp = ads_->dispSec();
  // Reloads three seconds ahead: with dispSec() 60, from just over 57 seconds elapsed, while
  // showing needs more than 60. The count rule below works alike: with a maximum of 5 it reloads
  // at 4 and shows at 5.
  if (disp > 0 && nowSec - ads_->lastCMTime() + 3 > disp) ads_->adReload();
  if (disp > 0 && nowSec - ads_->lastCMTime() > disp && ads_->startInterstitial()) return true;
  int now = ads_->sceneChangeCount(), max = ads_->sceneChangeCountMax();
  if (max > 0 && now + 1 >= max) ads_->adReload();
  if (max > 0 && now >= max && ads_->startInterstitial()) return true;
  return false;
}

void SceneController::discard(std::unique_ptr<IFScene>& scene) {
  if (!scene) return;
  // Off the display list first, so the parent keeps no pointer to a scene that is about to be
  // deleted.
  if (rt::Sprite* p = scene->parent()) p->takeChild(scene.get());
  rt::deferDelete(std::move(scene));
}

void SceneController::retire(std::unique_ptr<IFScene>& scene) {
  if (scene) leaving_.push_back(std::move(scene));
}

// Every scene that was told _remove() goes now, whichever kind of change is in progress: a replace
// superseded by a push before the cover point still owes its outgoing scene a _delete().
void SceneController::disposeOutgoing() {
  // The outgoing scene first, then the others in the order they were told to go. Taken out of the
  // queue first: a scene's _delete() may request another change.
  std::vector<std::unique_ptr<IFScene>> leaving;
  if (beforeScene) leaving.push_back(std::move(beforeScene));
  for (auto& scene : leaving_) leaving.push_back(std::move(scene));
  leaving_.clear();
  for (auto& scene : leaving) {
    scene->_delete();
    discard(scene);
  }
  // A pushed-over scene stays visible until the cover hides it; here it only leaves the display,
  // and its object is kept for the return.
  if (changeDiv == 1 && parkedScene && parkedScene->parent()) parkedScene->parent()->takeChild(parkedScene.get());
}

void SceneController::createIncoming() {
  if (changeDiv == 2) {
    if (targetScene) root_.addChild(targetScene.get());
    return;
  }
  for (const SceneType& t : sceneArr) {
    if (t.name == targetClass) {
      // Moved out and reset because a moved-from std::any may still hold a value; the request
      // serves one scene only.
      std::any request = std::move(targetRequest_);
      targetRequest_.reset();
      targetScene = t.create(request);
      root_.addChild(targetScene.get());
      rt::MovieClip::runPendingFrameOneScripts();
      return;
    }
  }
  throw rt::ProgrammingError("★ERROR: " + targetClass + " is not registered with the scene controller");
}

// Searches from the parent upwards, so obj itself is not returned even if it is a scene. Since
// targetClass changes with the request, objects in an outgoing scene of another type get null from
// then on.
IFScene* SceneController::getParentScene(const rt::DisplayObject* obj) const {
  if (!obj) return nullptr;
  for (const rt::DisplayObject* o = obj; o; o = o->parent()) {
    rt::Sprite* p = o->parent();
    if (auto* scene = dynamic_cast<IFScene*>(p)) {
      if (isRegistered(scene->sceneTypeName()) && scene->sceneTypeName() == targetClass) return scene;
    }
  }
  return nullptr;
}

void SceneController::push_display() {
  if (!store_) throw rt::ProgrammingError("SceneController::push_display: built without the main store");
  if (store_->data.intOf("pushFlg") != 0) return;
  if (pushRegistration) pushRegistration();
  // Set after the registration call, so if that throws, the next call tries again; once stored,
  // later calls return early.
  store_->data.set("pushFlg", Value(1));
  store_->flush();
  ++pushCnt;
}

void SceneController::onAppSuspended() {
  // A cover still drawing back would stand frozen over the scene while the game holds still: it is
  // gone at once, so the scene shows.
  if (!changing() && loading->parent() && loading->isPlaying()) loading->gotoAndStop(loading->totalFrames());
  if (!is_start || !targetScene) return;
  // Kept for comparison: a resume is forwarded only to the scene that received the suspend, not to
  // one that replaced it meanwhile.
  suspendedScene = targetScene.get();
  forward("onAppSuspended", &IFScene::onAppSuspended);
}

void SceneController::onAppResumed() {
  if (!is_start || !targetScene || suspendedScene != targetScene.get()) return;
  forward("onAppResumed", &IFScene::onAppResumed);
}

// std::logic_error derives from std::exception, so its handler has to come first or programming
// errors would merely be logged.
void SceneController::forward(const char* op, void (IFScene::*call)()) {
  try {
    (targetScene.get()->*call)();
  } catch (const std::logic_error&) {
    throw;  // a programming error stops the game with its message
  } catch (const std::exception& e) {
    // Suspend and resume must not end the game over a runtime condition; it is logged, not hidden.
    rt::DebugLog::write("scene " + targetClass + "." + op + " failed: " + e.what());
  }
}

}  // namespace qm
