// The game-over screen after a lost meeting: an animation, then one button back to the same day's
// investigation, with everything found kept.
#pragma once

#include <vector>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"

namespace qm {

class AdManager;
class MyClickManager;
class SceneController;
class SharedObjectManager;
class SoundMaster;

class GameoverScene : public IFScene {
 public:
  static constexpr const char* kTypeName = "GameoverScene";

  // What the scene uses of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    SharedObjectManager& saved;
    int layoutShift;  // how far bottom-anchored elements move down on a taller screen
  };
  explicit GameoverScene(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _start() override;
  void _remove() override;
  std::vector<rt::DisplayObject*> goOnControls() override;

  void showAd();
  void finishGameoverAnimation();
  void onBackResearchButton();

  double defaultLogoY = 0;

 private:
  Services services_;
  rt::Sprite& anime() { return child<rt::Sprite>("gameoverAnime"); }
  void placeLogoWithoutAd();
};

}  // namespace qm
