// The interstitial's logic: two pages of the interstitial address that take turns (one stays ready
// while the other renews), shown on idleness (frames without a touch), on resume, at floor changes
// and, when its mode is on, at scene changes; closed only by the player or by another overlay.
// Its look (the member, the line, the close button) belongs to InterAdMC.
#pragma once

#include <cstdint>
#include <memory>

#include "ads/Ad.h"
#include "runtime/display/DisplayObject.h"

namespace rt {
class MovieClip;
}

namespace qm {

class AdHost;
class AdManager;

class BaseInterAdMC {
 public:
  // `layout` is the interstitial's clip, already on the root; it needs `ad_dummy` and `close_btn`.
  BaseInterAdMC(AdHost& main, AdManager& manager, rt::MovieClip& layout, const std::string& url);
  virtual ~BaseInterAdMC();
  BaseInterAdMC(const BaseInterAdMC&) = delete;
  BaseInterAdMC& operator=(const BaseInterAdMC&) = delete;

  std::unique_ptr<Ad> ad1, ad2;
  Ad* ad = nullptr;
  rt::DisplayObject* ad_dummyddd = nullptr;
  rt::DisplayObject* close_btn_dd = nullptr;
  int dispFlg = 0;
  int idleShowing = 0;
  bool sceneChangeOn = true, idleOn = true, resumeOn = true;
  double lastCMTime = 0;  // whole seconds
  int dispSec = 30;
  int sceneChangeCount = 5, sceneChangeCountMax = 5;
  int idleFrames = 0, idleFramesMax = 0;
  int adChangeCntNow = 0, adChangeCntMax = 0;

  void setSceneChangeOn(bool flg);
  bool getSceneChangeOn() const { return sceneChangeOn; }
  void setIdleOn(bool flg);
  bool getIdleOn() const { return idleOn; }
  void setResumeOn(bool flg) { resumeOn = flg; }
  bool getResumeOn() const { return resumeOn; }
  void setSceneChangeDispCnt(int cnt) { sceneChangeCountMax = cnt; }
  void setSceneChangeDispSec(int sec) { dispSec = sec; }
  void setIdleDispSec(int sec);
  void clear();
  void interAdCntAdd() { ++sceneChangeCount; }
  void ad_reload();
  bool _start();
  bool _start_idle();
  void _stop();
  bool is_ad_complete() const;
  // The player's close button.
  void onClose();

  rt::MovieClip& layout() { return layout_; }

 protected:
  // The look of a showing that just began (byIdleness: started by idleness).
  virtual void onShown(bool byIdleness) { (void)byIdleness; }

 private:
  bool show(bool byIdleness);
  void frame();
  void touched() { idleFrames = 0; }
  int64_t now() const;

  AdHost& main_;
  AdManager& manager_;
  rt::MovieClip& layout_;
  rt::ListenerId frameId_ = 0, pressId_ = 0, moveId_ = 0;
  bool watching_ = false;
};

}  // namespace qm
