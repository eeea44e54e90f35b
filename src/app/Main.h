// The application root: the top of the game's display tree (every scene, the scene-change cover and
// the interstitial frame are its direct children), the holder of the fixed settings and the owner of
// every shared service (declared in game/Services.h, which scenes and views use instead of this
// header). Created once; a second construction builds nothing.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/AdHost.h"
#include "ads/AdManager.h"
#include "app/KeyboardShortcuts.h"
#include "app/SaveTroubleNotices.h"
#include "app/TalkPilot.h"
#include "game/Services.h"
#include "online/GtPushIOS.h"
#include "online/MyDB.h"
#include "online/MyTweet.h"
#include "online/Nex8Tracking.h"
#include "rules/Pro.h"
#include "runtime/audio/Audio.h"
#include "runtime/display/Sprite.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

struct MainSettings {
  std::string domain;                           // maker's server host; empty = offline
  std::string push_domain;                      // push registration host; empty = offline
  std::string assetsDir;                        // where sound/ is read from
  bool silentAudio = true;                      // true: no audio device (headless runs, tests, --mute)
  std::shared_ptr<const nlohmann::json> story;  // the parsed story file
};

class Main : public rt::Sprite, public GameServices, public AdHost {
 public:
  explicit Main(const MainSettings& settings = {});
  ~Main() override;

  static Main* getInstance() { return instance_; }
  // False for a second root, which built nothing.
  bool isRoot() const { return instance_ == this; }
  std::string describe() const override { return "Main"; }

  // Desktop keys; the root's own, not a service scenes use.
  std::unique_ptr<KeyboardShortcuts> keyboard;
  // Auto-forward and skipping of read lines, through the frame's taps.
  std::unique_ptr<TalkPilot> pilot;
  std::unique_ptr<SaveTroubleNotices> saveNotices;
  // The push registration, made by the title's one-time request.
  std::unique_ptr<GtPushIOS> push;

  // The house ads' callbacks.
  void call_fullScreenHouseAd_ok() override {}
  void call_fullScreenHouseAd_ng() override;
  void call_fullScreenHouseAd_stop(int flg) override;
  void call_houseAppWall_stop(int flg) override;

  // What the advertising layer asks of the root.
  rt::Sprite& adLayerRoot() override { return *this; }
  rt::Sprite& adViewStage() override;
  bool appSuspended() const override { return suspendedFlag != 0; }
  int adDisplayWidth() const override { return displayWidth; }
  int adDisplayHeight() const override { return displayHeight; }
  int adFps() const override { return fps; }
  void adPauseMusic() override;
  void adResumeMusic() override;
  MyClickManager& adClicks() override { return *myClickManager; }
  std::string adInterText(int n) const override;

 private:
  void onStageChanged(rt::Stage* stage) override;
  static Main* instance_;
  // The stage's layer of web views, kept above the root whenever the root joins a stage.
  rt::WeakRef<rt::DisplayObject> webLayer_;
  rt::ListenerId activateId_ = 0, deactivateId_ = 0, exitingId_ = 0;
  bool resumeAfterMenu_ = false;  // a focus return came while a menu held the game still
  bool firstSceneStarted() const;
  rt::ListenerId firstSceneWatch_ = 0;  // until the first scene has started
  bool holdOnceShown_ = false;          // suspended before it had started: frames go on until it has
  // The sound's volumes and the window's full screen follow the reading settings.
  ReaderSettings::Subscription volumeWatch_, fullScreenWatch_;
};

}  // namespace qm
