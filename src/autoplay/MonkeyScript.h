// The monkey: random play for soaking the game, not for reaching anything. From a seed it writes an
// input script of taps anywhere on the stage, presses that go on with the talk, walks of the focus
// ring to one of the live controls with a press on it, answer keys, other keys a player may press,
// short waits, and now and then the application going to the background and coming back after a
// while (sometimes long enough for the return to the title). It reads nothing of the game: played
// as any input script is, it acts only through the pointer and key path a player's input takes, and
// leans on the game's own keys (the ring, the press that goes on) to play deeper than taps alone
// would. The same seed writes the same script.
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
