// What the research map and the rooms share: the header's buttons (the house-app wall, settings and the
// log, each opened on the scene's popup stack), and how they are parked under another scene, come back
// and leave (ads stopped, their music paused and played again, their views' listeners dropped). The
// talk, the map and the room's picture are each scene's own.
#pragma once

#include <string>

#include "scenecontrol/IFScene.h"

namespace qm {

class Header;
class LogView;
class NoteView;
class PopupView;

class HouseScene : public IFScene {
 public:
  void _remove() override;
  void onParked() override;
  void onReturned() override;

 protected:
  // `music` is the BGM the scene plays again when it comes back.
  HouseScene(std::string typeName, const std::string& symbol, const char* music);
  // Wires "headerMC"'s three buttons to "settingPop" and "logPop" on `popupView_` (set by then); the
  // rooms open their settings without the click sound.
  void wireHeaderButtons(bool settingsClick);

  // Ticks the views both share, looked up once (a lookup by a long path allocates, every frame).
  void tickSharedViews();

  PopupView* popupView_ = nullptr;
  LogView* logView_ = nullptr;
  NoteView* noteView_ = nullptr;
  Header* header_ = nullptr;

 private:
  const char* music_;
};

}  // namespace qm
