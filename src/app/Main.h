// The application root: the top of the game's display tree (every scene, the scene-change cover and
// the interstitial frame are its direct children), the holder of the fixed settings and the owner of
// every shared service, reached through Main::getInstance(). Created once; a second construction
// builds nothing.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/KeyboardShortcuts.h"
#include "app/SaveTroubleNotices.h"
#include "rules/Pro.h"
#include "runtime/audio/Audio.h"
#include "runtime/display/Sprite.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/MyFileObject.h"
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

class Main : public rt::Sprite {
 public:
  explicit Main(const MainSettings& settings = {});
  ~Main() override;

  static Main* getInstance() { return instance_; }
  // False for a second root, which built nothing.
  bool isRoot() const { return instance_ == this; }
  std::string describe() const override { return "Main"; }

  // The eight scene types, in registration order.
  static const char* const kSceneTypes[8];

  // Distance to move top-anchored elements up and bottom-anchored ones down on taller screens.
  int layoutShift() const;

  // Fixed settings.
  std::string domain;
  const int appID = 101;
  const std::string appName = "Quillmere";
  const std::string appPrefix = "rilo";
  const std::string vNo = "1.0.0";
  std::string push_domain;
  const std::string push_client_id = "1";
  std::string push_app_id;
  static constexpr int stageWidth = 640;
  static constexpr int stageHeight = 960;
  int displayWidth = 640;
  int displaynHeight = 960;
  int fps = 24;
  int chudanFlg = 0;

  // Services. The store must have been configured (MyFileObject::configure) before the root is built.
  MyFileObject* so = nullptr;
  std::unique_ptr<SceneController> sceneController;
  std::unique_ptr<MyClickManager> myClickManager;
  std::unique_ptr<rt::Audio> audio;  // the sound device; outlives soundMaster
  std::unique_ptr<SoundMaster> soundMaster;
  std::unique_ptr<SharedObjectManager> soManager;
  std::unique_ptr<Pro> pro;
  std::unique_ptr<KeyboardShortcuts> keyboard;
  std::unique_ptr<SaveTroubleNotices> saveNotices;

 private:
  static Main* instance_;
  rt::ListenerId activateId_ = 0, deactivateId_ = 0, exitingId_ = 0;
};

}  // namespace qm
