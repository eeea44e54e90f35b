#include "game/Services.h"

#include <cmath>

#include "rules/Pro.h"
#include "runtime/audio/Audio.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

GameServices::GameServices() = default;

GameServices::~GameServices() { releaseServices(); }

void GameServices::releaseServices() {
  sceneController.reset();
  myClickManager.reset();
  soundMaster.reset();
  audio.reset();
  pro.reset();
  soManager.reset();
}

int GameServices::layoutShift() const { return int(std::ceil((displaynHeight - stageHeight) / 2.0)); }

}  // namespace qm
