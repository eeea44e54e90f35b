// What the scene controller asks of the advertising layer while it changes scenes: the
// interstitial's scene-change mode and counters, and stopping the house ads. The controller works
// without one (no advertising: the mode is off and nothing is ever showing).
#pragma once

namespace qm {

class SceneChangeAds {
 public:
  virtual ~SceneChangeAds() = default;
  virtual bool sceneChangeOn() const = 0;  // the interstitial's scene-change mode
  virtual void countSceneChange() = 0;     // one counted change
  // Stops whatever of the house full-screen ad, the house app wall and the interstitial shows.
  virtual void stopShowingAds() = 0;
  virtual bool interstitialShowing() const = 0;
  virtual void raiseInterstitial() = 0;  // above the cover
  // The interstitial's clock and thresholds, read and written by the check at a change.
  virtual double& lastCMTime() = 0;  // seconds
  virtual double dispSec() const = 0;
  virtual int sceneChangeCount() const = 0;
  virtual int sceneChangeCountMax() const = 0;
  virtual void adReload() = 0;
  virtual bool startInterstitial() = 0;  // false when none is loaded
};

}  // namespace qm
