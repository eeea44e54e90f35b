// What an autoplay run is asked to do: how it answers (mode, seed), which endings or bad ends it
// steers to, in order, and where it stops. Parsed from the command line's --autoplay flags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/system/Status.h"

namespace qm {

struct AutoplayGoal {
  enum class Kind { Ending, Badend };
  Kind kind = Kind::Ending;
  int number = 1;  // ending 1 or 2; bad end 1 to 15

  // A bad end's night and its end number within that night's three.
  int day() const { return kind == Kind::Badend ? (number - 1) / 3 + 1 : 5; }
  int endNo() const { return (number - 1) % 3 + 1; }
  std::string text() const { return (kind == Kind::Ending ? "ending " : "bad end ") + std::to_string(number); }
  bool operator==(const AutoplayGoal& o) const { return kind == o.kind && number == o.number; }
};

struct AutoplaySettings {
  // Monkey plays no goal: random taps, keys and absences for soaking the game (autoplay/MonkeyScript).
  // Curious plays as best does, but first tries, once each, what best never does: locked doors, rooms
  // nobody stands in, ending the research empty-handed, wrong answers and wrong items.
  enum class Mode { Best, Worst, Random, Monkey, Curious };
  Mode mode = Mode::Best;
  uint32_t seed = 1;
  // Reached in this order; empty: the mode's own goal (best and random an ending, worst a bad end).
  std::vector<AutoplayGoal> targets;
  // After the targets (or at once without any), the run ends the first time this scene starts.
  std::string untilScene;

  static const char* modeName(Mode m);
  // "best", "worst", "random", "monkey", "curious".
  static rt::Status parseMode(const std::string& text, Mode& out);
  // "ending=1", "badend=7", or several joined by commas: "badend=1,badend=2,ending=1". The list must
  // be playable in one run: bad ends in the order of their nights, an ending only last.
  static rt::Status parseTargets(const std::string& text, std::vector<AutoplayGoal>& out);
};

}  // namespace qm
