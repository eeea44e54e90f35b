#include "autoplay/MonkeyScript.h"

#include <random>

namespace qm {

namespace {
// Keys a player reaches for now and then; each acts as the control it stands for, or does nothing.
// Not S or F12, which save a picture into the player's folder; not Esc alone, which may leave the pause
// menu open to the taps that follow (it comes in a pair, below); Tab walks to a control below.
constexpr const char* kKeys[] = {"Space", "Enter", "Up", "Down", "Left",      "Right",  "1",       "2",
                                 "3",     "4",     "H",  "F1",   "Backspace", "PageUp", "PageDown"};
// The ring's moves on a gamepad.
constexpr const char* kPadMoves[] = {"down", "right", "up", "left"};
}  // namespace

std::string MonkeyScript::write(uint32_t seed, long frames) {
  std::mt19937 rng(seed);
  auto roll = [&](int n) { return int(rng() % uint32_t(n)); };
  auto line = [&](const std::string& s) { return s + "\n"; };
  std::string script = "# monkey, seed " + std::to_string(seed) + "\n";
  auto tapAnywhere = [&] { return line("tapxy " + std::to_string(roll(640)) + " " + std::to_string(roll(960))); };
  for (long at = 0; at < frames;) {
    int what = roll(1000);
    if (what < 520) {
      // Anywhere: a control where one stands, else the talk (a tap on nothing goes on with it).
      script += tapAnywhere();
    } else if (what < 670) {
      // On with the talk, or the screen's "go on" control, as a reader does.
      script += line(roll(3) ? "key Space" : "key Enter");
    } else if (what < 820) {
      // One of the live controls: the focus ring walks to it and presses it, by keys or by the pad.
      int steps = 1 + roll(3);
      if (roll(4) == 0) {
        for (int i = 0; i < steps; ++i) script += line(roll(8) ? "key Tab" : "key Shift+Tab");
        script += line("key Enter");
      } else {
        for (int i = 0; i < steps; ++i) script += line(std::string("pad ") + kPadMoves[roll(4)]);
        script += line("pad a");
      }
    } else if (what < 880) {
      // An answer to a question, by its number.
      script += line("key " + std::to_string(1 + roll(4)));
    } else if (what < 930) {
      // Back out of whatever is open: Esc closes the top popup, or opens the pause menu, which the
      // press after it resumes. The tap first puts the focus ring away, so that the press is the
      // menu's resume and not the focused control's. The menu's other buttons lead away from the
      // game (to the title, or out of it); this leaves it as it came.
      script += tapAnywhere() + line("key Escape") + line("key Space");
    } else if (what < 985) {
      script += line(std::string("key ") + kKeys[roll(int(std::size(kKeys)))]);
    } else {
      // Away for a moment, a minute, or now and then past the quarter of an hour after which the game
      // starts over at the title.
      // (An absence counts its frames as well: 899 seconds and a few frames is the quarter of an hour.)
      static constexpr int kShort[] = {0, 2, 60, 600};
      static constexpr int kLong[] = {899, 901, 3600};
      int back = roll(12) ? kShort[roll(int(std::size(kShort)))] : kLong[roll(int(std::size(kLong)))];
      int away = 1 + roll(5);
      script += line("suspend") + line("wait " + std::to_string(away)) + line("resume " + std::to_string(back));
      at += away;
    }
    int wait = 1 + roll(roll(8) == 0 ? 48 : 6);
    script += line("wait " + std::to_string(wait));
    at += wait;
  }
  return script;
}

}  // namespace qm
