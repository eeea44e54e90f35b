// The application root: the top of the game's display tree (every scene, the scene-change cover and
// the interstitial frame are its direct children), the holder of the fixed settings and the owner of
// every shared service (declared in game/Services.h, which scenes and views use instead of this
// header). Created once; a second construction builds nothing.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/KeyboardShortcuts.h"
#include "app/SaveTroubleNotices.h"
#include "game/Services.h"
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

class Main : public rt::Sprite, public GameServices {
 public:
  explicit Main(const MainSettings& settings = {});
  ~Main() override;

  static Main* getInstance() { return instance_; }
  // False for a second root, which built nothing.
  bool isRoot() const { return instance_ == this; }
  std::string describe() const override { return "Main"; }

  // The eight scene types, in registration order.
  static const char* const kSceneTypes[8];

  // Desktop keys; the root's own, not a service scenes use.
  std::unique_ptr<KeyboardShortcuts> keyboard;
  std::unique_ptr<SaveTroubleNotices> saveNotices;

 private:
  static Main* instance_;
  rt::ListenerId activateId_ = 0, deactivateId_ = 0, exitingId_ = 0;
};

}  // namespace qm
