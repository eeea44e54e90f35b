/*
 * A frame listener drives the idle path: frame() counts untouched frames, asks ad_reload() for a
 * renewal shortly before the limit, then starts a showing. Both start methods end in show(), which
 * picks a completed page, tells the manager to suspend its ads and raises dispFlg. While dispFlg
 * is 1 the frame counters stand still. onClose() also resumes idle-paused music and reactivates
 * the manager's ads, whereas _stop() just takes the interstitial down and resets the counts.
 */
#include "ads/BaseInterAdMC.h"

#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/system/Runtime.h"
#include "ui/MyClickManager.h"

namespace qm {

BaseInterAdMC::BaseInterAdMC(AdHost& main, AdManager& manager, rt::MovieClip& layout, const std::string& url)
    : main_(main), manager_(manager), layout_(layout) {
  ad_dummyddd = &layout.child<rt::DisplayObject>("ad_dummy");
  close_btn_dd = &layout.child<rt::DisplayObject>("close_btn");
  int w = int(ad_dummyddd->width()), h = int(ad_dummyddd->height());
  rt::Sprite& stage = main.adViewStage();
  ad1 = std::make_unique<Ad>(main, stage, manager, url, 3600, w, h);
  ad2 = std::make_unique<Ad>(main, stage, manager, url, 3600, w, h);
  ad1->kind = ad2->kind = 1;
  // Just the first page is requested here; the second waits until ad_reload() picks it.
  ad1->_reload();
  ad = ad1.get();
  lastCMTime = now();
  sceneChangeCount = 0;
  adChangeCntNow = 0;
  adChangeCntMax = 60 * main.adFps();
  // idleOn is already true by default, but the touch listeners exist only after this call.
  setIdleOn(true);
  frameId_ = rt::Runtime::current().stage().addFrameListener([this] { frame(); });
}

BaseInterAdMC::~BaseInterAdMC() {
  // The listeners capture this, so they must go before the object does; with no runtime left there
  // is nothing to remove them from.
  if (rt::Runtime* r = rt::Runtime::currentOrNull()) {
    r->stage().removeFrameListener(frameId_);
    r->stage().removeEventListener(pressId_);
    r->stage().removeEventListener(moveId_);
  }
}

// Whole seconds of the monotonic clock, as the scene controller reads them for its check.
int64_t BaseInterAdMC::now() const { return int64_t(rt::Runtime::current().clock().nowMs() / 1000); }

void BaseInterAdMC::setSceneChangeOn(bool flg) {
  sceneChangeOn = flg;
  if (!flg) {
    sceneChangeCount = 0;
    lastCMTime = now();
  }
}

// Raw presses and moves anywhere in the application restart the idle count.
void BaseInterAdMC::setIdleOn(bool flg) {
  idleOn = flg;
  rt::Stage& stage = rt::Runtime::current().stage();
  if (!flg) {
    idleFrames = 0;
    if (watching_) {
      stage.removeEventListener(pressId_);
      stage.removeEventListener(moveId_);
      watching_ = false;
    }
    return;
  }
  // watching_ keeps a repeated setIdleOn(true) from adding a second pair of listeners, whose first
  // ids would be lost.
  if (!watching_) {
    pressId_ = stage.addEventListener(rt::PointerEvent::PRESS, [this](rt::Event&) { touched(); });
    moveId_ = stage.addEventListener(rt::PointerEvent::MOVE, [this](rt::Event&) { touched(); });
    watching_ = true;
  }
}

void BaseInterAdMC::setIdleDispSec(int sec) {
  idleFramesMax = sec * main_.adFps();
  lastCMTime = now();
}

void BaseInterAdMC::clear() {
  sceneChangeCount = 0;
  lastCMTime = now();
  idleFrames = 0;
}

void BaseInterAdMC::frame() {
  if (main_.appSuspended() || dispFlg == 1) return;
  // Counted before the idle checks, so the age used by ad_reload() grows even while idle showings
  // are off.
  ++adChangeCntNow;
  if (idleFramesMax == 0 || !idleOn || !manager_.adsApproved()) return;
  ++idleFrames;
  // Equality makes this fire once per idle run, three seconds' worth of frames ahead: at 30 fps
  // with a 60 s limit, on frame 1710 of 1800.
  if (idleFrames + 3 * main_.adFps() == idleFramesMax) ad_reload();
  if (idleFrames >= idleFramesMax) {
    _start_idle();
    idleFrames = 0;
  }
}

void BaseInterAdMC::ad_reload() {
  // Reloads are spaced in counted frames: at 30 fps the first needs more than 1800 of them, later
  // ones more than 2700.
  if (adChangeCntNow <= adChangeCntMax) return;
  (ad1->timeStamp > ad2->timeStamp ? ad2 : ad1)->_reload();
  adChangeCntNow = 0;
  adChangeCntMax = 90 * main_.adFps();
}

bool BaseInterAdMC::is_ad_complete() const { return ad1->is_complete() || ad2->is_complete(); }

bool BaseInterAdMC::_start() { return show(false); }
bool BaseInterAdMC::_start_idle() { return show(true); }

bool BaseInterAdMC::show(bool byIdleness) {
  // The counts restart even when no page is ready, so a failed idle start waits a whole idle
  // period before the next try.
  clear();
  if (!byIdleness) idleShowing = 0;
  if (dispFlg == 1) {
    manager_._stop_houseAppWall();
    manager_._stop_fullScreenHouseAd();
    manager_._adSuspendAll();
    if (byIdleness) idleShowing = 1;
    return true;
  }
  bool c1 = ad1->is_complete(), c2 = ad2->is_complete();
  // With both pages complete the later timeStamp wins, the opposite choice to ad_reload(), so the
  // page renewed next is the one not preferred here.
  Ad* chosen = nullptr;
  if (c1 && c2)
    chosen = ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
  else if (c1)
    chosen = ad1.get();
  else if (c2)
    chosen = ad2.get();
  if (!chosen) return false;
  ad = chosen;
  manager_._stop_houseAppWall();
  manager_._stop_fullScreenHouseAd();
  manager_._adSuspendAll();
  dispFlg = 1;
  layout_.setVisible(true);
  ad->_start(ad_dummyddd);
  main_.adLayerRoot().addChild(&layout_);
  MyClickManager& clicks = main_.adClicks();
  // Removed first so that repeated showings leave one close handler, not one per showing.
  clicks.removeEventListener(close_btn_dd);
  clicks.addEventListener(close_btn_dd, [this](rt::PointerEvent&) { onClose(); });
  if (byIdleness) {
    idleShowing = 1;
    main_.adPauseMusic();
  }
  onShown(byIdleness);
  return true;
}

void BaseInterAdMC::onClose() {
  if (dispFlg == 0) return;
  // Must come before _stop(), which clears idleShowing.
  if (idleShowing == 1) main_.adResumeMusic();
  _stop();
  manager_._adActiveAll();
}

void BaseInterAdMC::_stop() {
  if (dispFlg == 0) return;
  layout_.setVisible(false);
  ad->_stop();
  dispFlg = 0;
  idleShowing = 0;
  lastCMTime = now();
  sceneChangeCount = 0;
  idleFrames = 0;
}

}  // namespace qm
