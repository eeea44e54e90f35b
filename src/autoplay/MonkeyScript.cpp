#include "autoplay/MonkeyScript.h"

#include <random>

namespace qm {

namespace {
// Keys a player reaches for; each acts as the control it stands for, or does nothing.
constexpr const char* kKeys[] = {"Space", "Enter", "Escape", "Tab", "Up", "Down", "Left",     "Right",
                                 "1",     "2",     "3",      "4",   "H",  "F1",   "Backspace"};
}  // namespace

std::string MonkeyScript::write(uint32_t seed, long frames) {
  std::mt19937 rng(seed);
  auto roll = [&](int n) { return int(rng() % uint32_t(n)); };
  std::string script = "# monkey, seed " + std::to_string(seed) + "\n";
  for (long at = 0; at < frames;) {
    int what = roll(1000);
    if (what < 780) {
      script += "tapxy " + std::to_string(roll(640)) + " " + std::to_string(roll(960)) + "\n";
    } else if (what < 985) {
      script += std::string("key ") + kKeys[roll(int(std::size(kKeys)))] + "\n";
    } else {
      // Away for a moment, a minute, or past the quarter of an hour after which the game starts over.
      static constexpr int kAway[] = {0, 2, 60, 899, 901, 3600};
      int away = 1 + roll(5);
      script += "suspend\nwait " + std::to_string(away) + "\nresume " +
                std::to_string(kAway[roll(int(std::size(kAway)))]) + "\n";
      at += away;
    }
    int wait = 1 + roll(roll(4) == 0 ? 48 : 8);
    script += "wait " + std::to_string(wait) + "\n";
    at += wait;
  }
  return script;
}

}  // namespace qm
