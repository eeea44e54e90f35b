/*
 * Takes the services down and works out the shift for taller screens; the header only
 * forward-declares the service types, and destroying them through unique_ptr needs the full types
 * included here.
 */
#include "game/Services.h"

#include <cmath>

#include "ads/AdManager.h"
#include "online/MyDB.h"
#include "online/MyTweet.h"
#include "online/Nex8Tracking.h"
#include "rules/Pro.h"
#include "runtime/audio/Audio.h"
#include "scenecontrol/SceneController.h"
#include "sound/SoundMaster.h"
#include "store/ReadLines.h"
#include "store/ReaderSettings.h"
#include "store/SharedObjectManager.h"
#include "ui/MyClickManager.h"

namespace qm {

GameServices::GameServices() = default;

GameServices::~GameServices() { releaseServices(); }

// May run twice: resetting an empty pointer does nothing.
void GameServices::releaseServices() {
  sceneController.reset();
  // After the scenes, which stop their banners as they go.
  adManager.reset();
  tracking.reset();
  myTW.reset();
  myDB.reset();
  myClickManager.reset();
  soundMaster.reset();
  audio.reset();
  pro.reset();
  soManager.reset();
  readLines.reset();
  readerSettings.reset();
}

// Half the extra height, rounded up: 1137 gives 177 / 2 = 88.5, so 89.
int GameServices::layoutShift() const { return int(std::ceil((displayHeight - stageHeight) / 2.0)); }

}  // namespace qm
