// The monkey: random play for soaking the game, not for reaching anything. From a seed it writes an
// input script of taps anywhere on the stage, keys a player may press, short waits, and now and then
// the application going to the background and coming back after a while (sometimes long enough for
// the return to the title). Played as any input script is, it acts only through the pointer and key
// path a player's input takes; the same seed writes the same script.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class MonkeyScript {
 public:
  // A script that runs for about `frames` frames.
  static std::string write(uint32_t seed, long frames);
};

}  // namespace qm
