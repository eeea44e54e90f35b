// What the advertising layer needs from the application around it: where its overlays and web
// views go, whether the application is suspended, the display size and frame rate, the music
// (paused under an idle interstitial), the click registry, the members' lines for the interstitial,
// and the root's four house-ad callbacks. The root implements it; tests may give a small one.
#pragma once

#include <string>

namespace rt {
class Sprite;
}

namespace qm {

class MyClickManager;

class AdHost {
 public:
  virtual ~AdHost() = default;
  virtual rt::Sprite& adLayerRoot() = 0;  // the root: overlays are its children
  virtual rt::Sprite& adViewStage() = 0;  // web views draw above the whole game
  virtual bool appSuspended() const = 0;  // the root's suspendedFlag
  virtual int adDisplayWidth() const = 0;
  virtual int adDisplayHeight() const = 0;
  virtual int adFps() const = 0;
  virtual void adPauseMusic() = 0;
  virtual void adResumeMusic() = 0;
  virtual MyClickManager& adClicks() = 0;
  virtual std::string adInterText(int n) const = 0;  // the line under member n (1..6)
  virtual void call_fullScreenHouseAd_ok() = 0;
  virtual void call_fullScreenHouseAd_ng() = 0;
  virtual void call_fullScreenHouseAd_stop(int flg) = 0;
  virtual void call_houseAppWall_stop(int flg) = 0;
};

}  // namespace qm
