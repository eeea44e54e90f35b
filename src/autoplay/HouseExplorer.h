// Where the autoplay goes during a day's research and what it examines there. It remembers, for each
// state of the house (progress rows, items, events, item stages), which rooms it has entered and
// which spots it has tapped, so every state is explored at most once. `best` goes where the story
// says a new item or event waits (TalkForecast) and ends the research once it holds the day's items;
// when no talk promises anything and items are still missing it tries every untried spot, and
// reports the day as unfinishable only when the whole house has been tried. `worst` ends the research
// with the first item in hand; `random` wanders and ends it at a random moment once it holds one.
// Neither picks up an item it is to avoid, and both look for an item they are told to find.
#pragma once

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

  // The day's items the mode still wants, as text for messages ("7, 9").
  std::string missingItems() const;
  // Names the state of the house: the decisions taken in one state are remembered under it.
  std::string stateKey() const;

 private:
  int worth(const TalkYield& y, int depth) const;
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

  AutoplaySettings::Mode mode_;
  std::mt19937& rng_;
  std::vector<int> avoid_;
  std::vector<int> require_;
  std::set<std::string> visited_;  // state key + place
  std::set<std::string> tried_;    // state key + place + target
  bool sweeping_ = false;
  bool thorough_ = false;
  AutoplaySettings::Mode mode() const {
    return thorough_ ? AutoplaySettings::Mode::Best : mode_;
  }  // nothing promised anything: try every untried spot
};

}  // namespace qm
