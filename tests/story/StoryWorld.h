// The story engine's tests run with the generated sounds, so that effects really play.
#pragma once

#include "../common/GameWorld.h"

namespace qm::test {

struct StoryWorld : GameWorld {
  StoryWorld() : GameWorld({}, QM_BUILD_ASSETS) {}
};

}  // namespace qm::test
