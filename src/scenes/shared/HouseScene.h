// What the research map and the rooms share: the header's buttons (the house-app wall, settings and the
// log, each opened on the scene's popup stack), and how they are parked under another scene, come back
// and leave (ads stopped, their music paused and played again, their views' listeners dropped). The
// talk, the map and the room's picture are each scene's own.
#pragma once

#include <string>

#include "scenecontrol/IFScene.h"

namespace qm {

class AdManager;
class MyClickManager;
class MyFileObject;
class Pro;
class SceneController;
class SharedObjectManager;
class SoundMaster;
struct SessionState;

class Header;
class LogView;
class NoteView;
class PopupView;

class HouseScene : public IFScene {
 public:
  // What the map and the rooms use of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    SharedObjectManager& saved;
    MyFileObject& store;    // the main store, saved once the map's opening talk is over
    const Pro& rules;       // the rule tables and the story
    SessionState& session;  // where the player is, the time of day
    int layoutShift;        // how far top- and bottom-anchored elements move on a taller screen
  };

  void _remove() override;
  void onParked() override;
  void onReturned() override;

 protected:
  // `music` is the BGM the scene plays again when it comes back.
  HouseScene(const Services& services, std::string typeName, const std::string& symbol, const char* music);
  // Wires "headerMC"'s three buttons to "settingPop" and "logPop" on `popupView_` (set by then); the
  // rooms open their settings without the click sound.
  void wireHeaderButtons(bool settingsClick);

  // Ticks the views both share, looked up once (a lookup by a long path allocates, every frame).
  void tickSharedViews();

  Services services_;
  PopupView* popupView_ = nullptr;
  LogView* logView_ = nullptr;
  NoteView* noteView_ = nullptr;
  Header* header_ = nullptr;

 private:
  const char* music_;
};

}  // namespace qm
