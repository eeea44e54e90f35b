#include "scenes/shared/VictimFall.h"

#include "runtime/display/MovieClip.h"
#include "runtime/system/DebugLog.h"
#include "sound/SoundMaster.h"

namespace qm {

void VictimFall::start(rt::DisplayObject* picture, const std::string& pictureName, rt::DisplayObject& frame,
                       const char* place, const std::function<void()>& finish) {
  auto* holder = dynamic_cast<rt::Sprite*>(picture);
  auto* fall = holder ? dynamic_cast<rt::MovieClip*>(holder->getChildByName("fallingVictim")) : nullptr;
  if (!fall) {
    // The story asked for a fall the background does not hold: say so, and let the dialogue go on.
    rt::DebugLog::write(std::string(place) + ": startVictimFall: the background '" + pictureName +
                        "' has no child 'fallingVictim'");
    finish();
    return;
  }
  frame.setVisible(false);
  fall->gotoAndPlay(2);
}

void VictimFall::middle(SoundMaster& sound, rt::MovieClip& backAnime) {
  sound.playSE("fall");
  backAnime.gotoAndPlay("QuakeBackgroundOp");
}

}  // namespace qm
