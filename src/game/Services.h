// The root's settings and services. Declares only; the root (app/Main) builds, owns and tears down every
// service. Every scene, and the views the research map and the rooms open, is handed the few it uses at
// construction (its `Services`, filled from here by the scene table and the class registry), and so is
// every view the symbol library builds; none of them includes the root or calls `game()`. Lower layers
// (scenecontrol/, ui/, rules/, util/, store/, sound/) get what they need passed in and never use this.
//
// Advertising from a scene (include "ads/AdManager.h"): the banner slots are fields of the ad manager,
// always present (offline they simply never show):
//   if (ads.adsApproved()) ads.ad_rectan_510->_start(&child("ad"));  // over an area
//   ads.footerAd->_start();                                           // the footer keeps its own place
//   ads.ad_rectan_510->_stop();  ads._adStopAll();                    // in _remove / onParked
//   ads._start_houseAppWall();                                        // the header's app button
//   ads.interAdMC->_start();               // the research map's floor-change interstitial
// Share from a view given the share service (include "online/MyTweet.h"): tweets._send_for_image(line, picture).
#pragma once

#include <memory>
#include <string>

#include "rules/SessionState.h"

namespace rt {
class Audio;
}

namespace qm {

class AdManager;
class MyClickManager;
class MyDB;
class MyTweet;
class Nex8Tracking;
class MyFileObject;
class Pro;
class ReadLines;
class ReaderSettingsPage;
class ReaderSettings;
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
  int displayHeight = 960;
  int fps = 24;
  int suspendedFlag = 0;

  // Services, in the order the root builds them. The main store is owned by MyFileObject's registry.
  MyFileObject* so = nullptr;
  std::unique_ptr<SceneController> sceneController;
  std::unique_ptr<MyClickManager> myClickManager;
  std::unique_ptr<SharedObjectManager> soManager;
  // The reader's settings and the lines read in any game, both kept in the main store.
  std::unique_ptr<ReaderSettings> readerSettings;
  std::unique_ptr<ReadLines> readLines;
  // The reader's settings page over the stage (the root's keyboard layer owns it); null until built.
  ReaderSettingsPage* readerPage = nullptr;
  std::unique_ptr<Pro> pro;
  SessionState session;              // where the player is, the time of day: unsaved, for this run
  std::unique_ptr<rt::Audio> audio;  // the sound device; outlives soundMaster
  std::unique_ptr<SoundMaster> soundMaster;
  std::unique_ptr<MyDB> myDB;
  std::unique_ptr<AdManager> adManager;  // with the banner slots
  std::unique_ptr<MyTweet> myTW;
  std::unique_ptr<Nex8Tracking> tracking;  // iOS only; null elsewhere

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
