// How the autoplay answers when the story asks: a meeting's timed question ("CR", answer 1 to 3, or
// 4 for letting the stopwatch run out), a meeting's item question ("UI"), and the ending's questions
// and evidence. `best` keeps the suspicion lowest and shows the right items, `worst` the opposite,
// `random` draws from its seeded generator, `curious` gives each answer and a wrong item once where
// that does not end the night, then answers as best does. Steered to an end number, it loses the night on a
// question of that end number and keeps the meter just under 100 until then.
#pragma once

#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplaySettings.h"

namespace qm {

class AnswerPicker {
 public:
  // As `loseOn`: the night is to be won, whatever the mode (on the way to a target).
  static constexpr int kWin = -1;

  AnswerPicker(AutoplaySettings::Mode mode, std::mt19937& rng) : mode_(mode), rng_(rng) {}

  // The answer to a meeting's timed question at suspicion `suspicion`; 4 lets the time run out.
  // `loseOn` is the end number to lose the night on, kWin to win it, 0 to answer as the mode does.
  int meetingAnswer(const nlohmann::json& question, int suspicion, int loseOn);
  // The item to show for a meeting's item question, of `held` (the day's items in hand, never empty).
  int meetingItem(const nlohmann::json& question, const std::vector<int>& held, int suspicion, int loseOn);
  // The ending's question ("CRM"): 1 to 3. Wrong answers ask the question again.
  int endingAnswer(const nlohmann::json& question);
  // The ending's evidence question: one of `held` (items 51 to 60 in hand).
  int endingItem(const nlohmann::json& question, const std::vector<int>& held);

  // True when the meeting's item question takes `item` for an answer: it has a reply, and the reply
  // forces no rise (an item that gives the player away has a reply too, whose every answer climbs).
  static bool accepts(const nlohmann::json& question, int item);

  // Curious: the answer each question starts from (seed 1 the highest).
  void setSeed(uint32_t seed) { seed_ = seed == 0 ? 1 : seed; }
  // A night's meeting starts (again).
  void nightStarted() { untriedTonight_.clear(); }
  // How many answers and items curious has given so far.
  size_t triedCount() const { return triedWrong_.size(); }

  // True when the answer's "After" asks the ending's question again (a "CE" without "Succeed").
  static bool asksAgain(const nlohmann::json& choice);

 private:
  int pick(size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng_)); }

  AutoplaySettings::Mode mode_;
  std::mt19937& rng_;
  // worst: each wrong ending answer once, then the right one; curious: each answer and item once
  std::set<std::string> triedWrong_;
  std::set<std::string> untriedTonight_;
  uint32_t seed_ = 1;  // curious: questions asked tonight with answers left
};

}  // namespace qm
