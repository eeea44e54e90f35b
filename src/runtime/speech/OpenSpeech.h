// Picks the speech back end: espeak-ng where the game was built with it and has a sound back end to
// play through, else the silent one (said once in the debug log).
#pragma once

#include <memory>

#include "runtime/speech/Speech.h"

namespace rt {

class Audio;
class Runtime;

// `quiet`: no voice at all (headless runs, tests, --mute).
std::unique_ptr<Speech> openSpeech(Audio& audio, Runtime& runtime, bool quiet);

}  // namespace rt
