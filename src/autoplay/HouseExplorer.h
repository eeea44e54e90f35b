// Where the autoplay goes during a day's research and what it examines there. It remembers, for each
// state of the house (progress rows, items, events, item stages), which rooms it has entered and
// which spots it has tapped, so every state is explored at most once. `best` goes where the story
// says a new item or event waits (TalkForecast) and ends the research once it holds the day's items;
// when no talk promises anything and items are still missing it tries every untried spot, and
// reports the day as unfinishable only when the whole house has been tried. `worst` ends the research
// with the first item in hand; `random` wanders and ends it at a random moment once it holds one.
// Neither picks up an item it is to avoid, and both look for an item they are told to find.
// `curious` explores as best does, but in every state of the house it first plays each talk that
// would show lines it has not shown yet and changes nothing (a locked door, a room nobody stands in,
// a question answered another way), tries to end the research before it holds anything, and once
// it holds the day's items plays what is left unshown before it ends the day.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/AutoplaySettings.h"
#include "autoplay/TalkForecast.h"

namespace qm {

class HouseExplorer {
 public:
  struct Place {
    int floor = 0, room = 0;  // floor 0: end the research
    bool operator<(const Place& o) const { return std::tie(floor, room) < std::tie(o.floor, o.room); }
  };
  static constexpr int kCharacter = 0;  // a room's target 0 is the character; 1 to 4 its spots
  static constexpr int kLeave = -1;

  // `avoid`: items never to pick up (item 44 on the way to ending 1); `require`: items each mode
  // finds before it ends their day's research (item 44 on the way to ending 2).
  HouseExplorer(AutoplaySettings::Mode mode, std::mt19937& rng, std::vector<int> avoid, std::vector<int> require);

  // On the free map: the room to enter next, or floor 0 to end the research. Sets `failure` when the
  // mode's aim cannot be met (the whole house tried, the day's items still missing).
  Place nextPlace(std::string& failure);
  // Idle in the room `here` (its talks `talks`, `available` the targets that take a tap now): the
  // target to tap, or kLeave.
  int nextTarget(const Place& here, const nlohmann::json& talks, const std::vector<int>& available);
  // A question in a room talk, with the entries after it: answer 1 to 3 of those `offered`.
  int roomAnswer(const nlohmann::json& question, const std::vector<nlohmann::json>& rest,
                 const std::vector<int>& offered);
  // A room scene has started at `here`.
  void entered(const Place& here);
  // A day whose night is steered (won, or lost on a given end number) is explored as `best` does,
  // whatever the mode: steering the night takes the day's items, right ones to stay under 100 on
  // the questions before the one to lose on.
  void setThorough(bool on) { thorough_ = on; }
  // Curious: which items it holds back (seed 1 all the night asks about, seeds from 2 each subset in
  // turn) and which answer it gives where an answer sets an item's stage (seeds 1 to 4 the first on
  // offer, 5 to 8 the second…).
  void setSeed(uint32_t seed) { seed_ = seed == 0 ? 1 : seed; }
  // Curious, not steered: the first research of a day holds back the items its night asks about, so
  // that night is first heard as a player without them hears it, until a lost night tries nothing new.
  void dayStarted(int day);
  void nightStarted();

  // The day's items the mode still wants, as text for messages ("7, 9").
  std::string missingItems() const;
  // Names the state of the house: the decisions taken in one state are remembered under it.
  std::string stateKey() const;

 private:
  int worth(const TalkYield& y, int depth) const;
  // How best picks a target in the room.
  int bestTarget(const Place& here, const nlohmann::json& talks, const std::vector<int>& available);
  int talkWorth(const nlohmann::json& talk, int depth) const;
  // The talks of a room as the rules give them now, by target (-1 is the door talk of a locked room).
  std::vector<std::pair<int, const nlohmann::json*>> predictedTalks(const Place& p) const;
  int placeWorth(const Place& p, int depth) const;
  bool done() const;
  bool holdsRequired() const;
  // The research may end: best holds the day's items, the others one of them and what is required.
  bool satisfied() const;
  bool holdsAnyOfDay() const;
  std::vector<int> wanted() const;
  int pick(size_t n) { return int(std::uniform_int_distribution<size_t>(0, n - 1)(rng_)); }

  bool avoids(int n) const;
  // Curious: what a talk would show as the curious player answers it (the most lines not shown yet;
  // with `changing` false, only answers that change nothing count), and how many of those lines are
  // new (with the garden's, for a talk that leads out to it).
  TalkYield curiousForecast(const nlohmann::json& talk, bool changing) const;
  int novelty(const TalkYield& y, int depth) const;
  // A talk worth playing for its new lines: nothing changes (or, with `changing`, nothing to avoid).
  bool curiousWorth(const TalkYield& y, bool changing) const;
  // The place whose talks the curious player still wants to hear, first those that change nothing.
  std::optional<Place> curiousPlace(const std::vector<Place>& places, bool changing);
  // The target at `here` whose talk it still wants to hear, of `available`; kLeave for none.
  int curiousTarget(const Place& here, const std::vector<int>& available, bool changing);
  // A target is chosen: its lines count as shown, its questions are answered as foreseen.
  void play(const TalkYield& y);
  void leaving(const Place& here);
  // Nothing more is to be heard from `target` at `p` in the state `state` (a stateKey() and "@").
  bool heard(const std::string& state, const Place& p, int target) const;

  AutoplaySettings::Mode mode_;
  std::mt19937& rng_;
  std::vector<int> avoid_;
  std::vector<int> require_;
  std::set<std::string> visited_;  // state key + place
  std::set<std::string> tried_;    // state key + place + target
  bool sweeping_ = false;
  bool thorough_ = false;
  bool curious_ = false;
  std::set<const nlohmann::json*> shown_;  // curious: story entries its talks have passed through
  std::set<std::string> heard_;            // curious: state key + place + target, left unheard or done
  std::map<std::string, int> answerPlan_;  // curious: question text → the answer foreseen for it
  std::set<int> noItemDays_;               // curious: days whose research it tried to end empty-handed
  uint32_t seed_ = 1;
  std::set<std::string> stageAnswered_;  // curious: the stage questions it answered by its seed
  std::string retriedIn_;                // curious: the state in which it last tried the whole house again
  int day_ = 0;                          // curious: the day whose research is on
  std::set<int> withheld_;               // curious: items held back until tonight
  // Curious explores as best does around what it is curious about.
  AutoplaySettings::Mode mode() const {
    return thorough_ || curious_ ? AutoplaySettings::Mode::Best : mode_;
  }  // nothing promised anything: try every untried spot
};

}  // namespace qm
