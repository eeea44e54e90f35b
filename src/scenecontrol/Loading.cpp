/*
 * Scripts on frames 1 and 2 park the cover off-stage and bring it back.
 */
#include "scenecontrol/Loading.h"

namespace qm {

Loading::Loading() : MovieClip("Loading") {
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
    setX(-3000);
  });
  addFrameScript(2, [this] {
    setVisible(true);
    setPosition(320, 480);
  });
}

}  // namespace qm
