// What a talk would give if played now: the items it would hand over, the events it would set, the
// item stages and room status it would change, whether it leads outdoors. Walks the story's talk as
// the speak frame's branches would take it under the saved state (items held, events set, item
// stages), so the autoplay knows which spot is worth a tap before tapping it. It reads the story and
// a copy of the state; it changes nothing.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

class SharedObjectManager;

// The part of the saved game a talk's branches read.
struct HouseState {
  static constexpr int kMaxNumber = 64;  // items and events are numbered 1 to 60
  std::vector<bool> items = std::vector<bool>(kMaxNumber + 1);
  std::vector<bool> events = std::vector<bool>(kMaxNumber + 1);
  std::map<int, int> stages;  // item → its stage ("Version"), for the items that have one
  int roomStatus = 0;

  static HouseState read(SharedObjectManager& so);
  bool holds(int n) const { return n > 0 && n <= kMaxNumber && items[size_t(n)]; }
  bool happened(int n) const { return n > 0 && n <= kMaxNumber && events[size_t(n)]; }
  int stage(int n) const {
    auto it = stages.find(n);
    return it == stages.end() ? 0 : it->second;
  }
};

struct TalkYield {
  std::vector<int> items;   // newly owned
  std::vector<int> events;  // newly set
  bool stageChanged = false;
  bool statusChanged = false;
  bool outdoors = false;  // the talk ends by going out to the garden
  // Every entry of the story tree the talk would pass through, and the answer taken at each
  // question on the way (1 to 3), in the order they come.
  std::vector<const nlohmann::json*> walked;
  std::vector<std::pair<const nlohmann::json*, int>> answers;

  bool any() const { return !items.empty() || !events.empty() || stageChanged || statusChanged || outdoors; }
  // Nothing in the house changes (the garden may be reached: it changes nothing either).
  bool changesNothing() const { return items.empty() && events.empty() && !stageChanged && !statusChanged; }
  void add(const TalkYield& o);
};

class TalkForecast {
 public:
  // How much a yield is worth to the player being played; questions are answered to the most.
  using Worth = std::function<int(const TalkYield&)>;

  TalkForecast(const HouseState& state, Worth worth) : state_(state), worth_(std::move(worth)) {}

  // A talk played from its first entry, each question answered to the most worth.
  TalkYield of(const nlohmann::json& talk) const;
  // A question on show (a "CRM" entry) with the entries that follow it: the answer, 1 to 3, whose
  // "After" and the rest are worth most; 0 when no answer is worth anything.
  int bestAnswer(const nlohmann::json& question, const std::vector<nlohmann::json>& rest) const;

 private:
  using Entries = std::vector<const nlohmann::json*>;
  void walk(const Entries& entries, size_t from, HouseState& s, int& lastItem, TalkYield& y, int depth) const;
  static Entries entriesOf(const nlohmann::json& list);

  HouseState state_;
  Worth worth_;
};

}  // namespace qm
