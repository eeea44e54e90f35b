// Picks the game's sound back end: the SDL device, or the null back end when running headless or
// when no device can be opened (never an error: the game then plays silently). The back end is
// attached to the runtime so its end-of-play notices arrive between frames.
#pragma once

#include <memory>
#include <string>

#include "runtime/audio/Audio.h"

namespace rt {

class Runtime;

struct AudioSettings {
  std::string assetsDir;  // sounds are read from <assetsDir>/sound/<name>.ogg
  bool headless = false;  // true: the null back end on the runtime's clock
};

std::unique_ptr<Audio> openAudio(Runtime& runtime, const AudioSettings& settings);

}  // namespace rt
