// The root's settings and services as scenes and views reach them: `game()` is the one way in, so no
// scene or view includes the root. Declares only; the root (app/Main) builds, owns and tears down every
// service and provides game(). Lower layers (scenecontrol/, ui/, rules/, util/, store/, sound/) get what
// they need passed in and never use this.
#pragma once

#include <memory>
#include <string>

namespace rt {
class Audio;
}

namespace qm {

class MyClickManager;
class MyFileObject;
class Pro;
class SceneController;
class SharedObjectManager;
class SoundMaster;

class GameServices {
 public:
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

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

  // Services, in the order the root builds them. The main store is owned by MyFileObject's registry.
  MyFileObject* so = nullptr;
  std::unique_ptr<SceneController> sceneController;
  std::unique_ptr<MyClickManager> myClickManager;
  std::unique_ptr<SharedObjectManager> soManager;
  std::unique_ptr<Pro> pro;
  std::unique_ptr<rt::Audio> audio;  // the sound device; outlives soundMaster
  std::unique_ptr<SoundMaster> soundMaster;

 protected:
  GameServices();
  // Tears the services down in reverse dependency order: the scenes (through the controller) while
  // the rest still stands, the sound registry before its device.
  ~GameServices();
  void releaseServices();
};

// The running root's services. Calling it with no root built is a programming error.
GameServices& game();

}  // namespace qm
