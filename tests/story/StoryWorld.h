// The story engine's tests run with the generated sounds, so that effects really play.
#pragma once

#include "../common/GameWorld.h"

namespace qm::test {

struct StoryWorld : GameWorld {
  StoryWorld() : GameWorld(std::vector<std::string>{}, QM_BUILD_ASSETS) {}
};

}  // namespace qm::test
