/*
 * Keeps two pages for one interstitial area and shows the newer complete one, either at a scene
 * change (_start) or after an idle time counted in frames (_start_houchi). frame() advances the
 * idle count and the age of the pages, and ad_reload renews the older page so that the other can
 * still be shown. The close button goes through onClose, which also brings back music and banners,
 * while _stop merely takes the ad down and restarts the counts.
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
  // The 3600 s interval leaves renewal mainly to ad_reload. ad1 alone is loaded now; ad2's
  // timeStamp stays 0, so it is the first to be renewed once ad1 has loaded.
  ad1 = std::make_unique<Ad>(main, stage, manager, url, 3600, w, h);
  ad2 = std::make_unique<Ad>(main, stage, manager, url, 3600, w, h);
  ad1->shurui = ad2->shurui = 1;
  ad1->_reload();
  ad = ad1.get();
  lastCMTime = now();
  kirikaeCntNow = 0;
  adChangeCntNow = 0;
  // Counted in frames: at 30 fps the first renewal has to wait 1800 frames, later ones 2700.
  adChangeCntMax = 60 * main.adFps();
  setHouchiOn(true);
  frameId_ = rt::Runtime::current().stage().addFrameListener([this] { frame(); });
}

BaseInterAdMC::~BaseInterAdMC() {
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
    kirikaeCntNow = 0;
    lastCMTime = now();
  }
}

// Raw presses and moves anywhere in the application restart the idle count.
void BaseInterAdMC::setHouchiOn(bool flg) {
  houchiOn = flg;
  rt::Stage& stage = rt::Runtime::current().stage();
  if (!flg) {
    houchiFPSCntNow = 0;
    if (watching_) {
      stage.removeEventListener(pressId_);
      stage.removeEventListener(moveId_);
      watching_ = false;
    }
    return;
  }
  // watching_ keeps a second call from registering the listeners twice.
  if (!watching_) {
    pressId_ = stage.addEventListener(rt::PointerEvent::PRESS, [this](rt::Event&) { touched(); });
    moveId_ = stage.addEventListener(rt::PointerEvent::MOVE, [this](rt::Event&) { touched(); });
    watching_ = true;
  }
}

void BaseInterAdMC::setHouchiDispSec(int sec) {
  houchiFPSCntMax = sec * main_.adFps();
  lastCMTime = now();
}

void BaseInterAdMC::clear() {
  kirikaeCntNow = 0;
  lastCMTime = now();
  houchiFPSCntNow = 0;
}

void BaseInterAdMC::frame() {
  if (main_.appSuspended() || dispFlg == 1) return;
  ++adChangeCntNow;
  if (houchiFPSCntMax == 0 || !houchiOn || !manager_.sinsaCheck()) return;
  ++houchiFPSCntNow;
  // Asks for a fresh page 3 s ahead, to give it time to load: with a limit of 1800 at 30 fps, at
  // frame 1710. The equality makes it one request per count.
  if (houchiFPSCntNow + 3 * main_.adFps() == houchiFPSCntMax) ad_reload();
  if (houchiFPSCntNow >= houchiFPSCntMax) {
    _start_houchi();
    houchiFPSCntNow = 0;
  }
}

void BaseInterAdMC::ad_reload() {
  if (adChangeCntNow <= adChangeCntMax) return;
  (ad1->timeStamp > ad2->timeStamp ? ad2 : ad1)->_reload();
  adChangeCntNow = 0;
  adChangeCntMax = 90 * main_.adFps();
}

bool BaseInterAdMC::is_ad_conmplete() const { return ad1->is_conmplete() || ad2->is_conmplete(); }

bool BaseInterAdMC::_start() { return show(false); }
bool BaseInterAdMC::_start_houchi() { return show(true); }

bool BaseInterAdMC::show(bool houchi) {
  // Also restarts the counts when no page is ready, so a failed idle attempt waits the full time
  // again.
  clear();
  if (!houchi) houtiDisp = 0;
  if (dispFlg == 1) {
    manager_._stop_jishaWall();
    manager_._stop_jishaZengamen();
    manager_._adChudanAll();
    if (houchi) houtiDisp = 1;
    return true;
  }
  bool c1 = ad1->is_conmplete(), c2 = ad2->is_conmplete();
  Ad* chosen = nullptr;
  if (c1 && c2)
    chosen = ad1->timeStamp > ad2->timeStamp ? ad1.get() : ad2.get();
  else if (c1)
    chosen = ad1.get();
  else if (c2)
    chosen = ad2.get();
  if (!chosen) return false;
  ad = chosen;
  manager_._stop_jishaWall();
  manager_._stop_jishaZengamen();
  manager_._adChudanAll();
  // Set before the page starts, so a banner that finishes loading from here on finds itself
  // covered.
  dispFlg = 1;
  layout_.setVisible(true);
  ad->_start(ad_dummyddd);
  main_.adLayerRoot().addChild(&layout_);
  MyClickManager& clicks = main_.adClicks();
  // Removed first, so repeated openings leave one handler.
  clicks.removeEventListener(close_btn_dd);
  clicks.addEventListener(close_btn_dd, [this](rt::PointerEvent&) { onClose(); });
  if (houchi) {
    houtiDisp = 1;
    main_.adPauseMusic();
  }
  onShown(houchi);
  return true;
}

void BaseInterAdMC::onClose() {
  if (dispFlg == 0) return;
  // Tested before _stop, which clears houtiDisp; the banners return after it, when dispFlg no
  // longer marks them covered.
  if (houtiDisp == 1) main_.adResumeMusic();
  _stop();
  manager_._adActiveAll();
}

void BaseInterAdMC::_stop() {
  if (dispFlg == 0) return;
  layout_.setVisible(false);
  ad->_stop();
  dispFlg = 0;
  houtiDisp = 0;
  lastCMTime = now();
  kirikaeCntNow = 0;
  houchiFPSCntNow = 0;
}

}  // namespace qm
