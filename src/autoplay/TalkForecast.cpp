/*
 * Plays a talk through on a copy of the saved state and collects what it would give.
 * HouseState::read takes that copy; of and bestAnswer each start walk with a fresh copy of it, so
 * one forecast leaves no trace in the next. walk applies gains to its copy as it goes, so later
 * branches see what earlier entries gave. The yield points into the json it was given, which must
 * outlive it, and the copy does not follow the game: once the state changes, a new TalkForecast is
 * needed.
 */
#include "autoplay/TalkForecast.h"

#include <algorithm>
#include <string>

#include "store/SharedObjectManager.h"
#include "story/TextIdentifier.h"

namespace qm {

using json = nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;  // deeper than any story the checker passes

// Gives 0 for a missing or non-integer value; holds and happened answer false for 0.
int numberOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_number_integer() ? it->get<int>() : 0;
}
std::string idOf(const json& e) {
  auto it = e.find("ID");
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

HouseState HouseState::read(SharedObjectManager& so) {
  HouseState s;
  for (int n = 1; n <= kMaxNumber; ++n) {
    s.items[size_t(n)] = so.getItemList(n);
    s.events[size_t(n)] = so.getEventList(n);
    // Stage 0 is left out, as stage() reads a missing entry as 0.
    if (int v = so.getUpdateItem(n); v != 0) s.stages[n] = v;
  }
  s.roomStatus = so.getRoomStatus();
  return s;
}

void TalkYield::add(const TalkYield& o) {
  items.insert(items.end(), o.items.begin(), o.items.end());
  events.insert(events.end(), o.events.begin(), o.events.end());
  stageChanged |= o.stageChanged;
  statusChanged |= o.statusChanged;
  outdoors |= o.outdoors;
  walked.insert(walked.end(), o.walked.begin(), o.walked.end());
  answers.insert(answers.end(), o.answers.begin(), o.answers.end());
}

// Pointers let an answer's entries and the rest of the talk be joined without copying json;
// anything but an array gives an empty list.
TalkForecast::Entries TalkForecast::entriesOf(const json& list) {
  Entries out;
  if (list.is_array())
    for (const json& e : list) out.push_back(&e);
  return out;
}

TalkYield TalkForecast::of(const json& talk) const {
  HouseState s = state_;
  int lastItem = 0;
  TalkYield y;
  walk(entriesOf(talk), 0, s, lastItem, y, 0);
  return y;
}

int TalkForecast::bestAnswer(const json& question, const std::vector<json>& rest) const {
  const json* choices = question.contains("Choices") ? &question["Choices"] : nullptr;
  if (!choices || !choices->is_array()) return 0;
  // Starts at 0 so that only an answer worth something wins; a tie keeps the lower number: worths
  // 0, 5, 5 give 2.
  int best = 0, bestWorth = 0;
  for (size_t k = 1; k <= 3 && k < choices->size(); ++k) {
    const json& c = (*choices)[k];
    if (!c.is_object() || !c.contains("After")) continue;
    Entries entries = entriesOf(c["After"]);
    for (const json& e : rest) entries.push_back(&e);
    HouseState s = state_;
    int lastItem = 0;
    TalkYield y;
    walk(entries, 0, s, lastItem, y, 0);
    if (int w = worth_(y); w > bestWorth) best = int(k), bestWorth = w;
  }
  return best;
}

void TalkForecast::walk(const Entries& entries, size_t from, HouseState& s, int& lastItem, TalkYield& y,
                        int depth) const {
  if (depth > kMaxDepth) return;
  auto branch = [&](const json& e, const std::string& key) {
    // A missing key walks nothing, and as the callers return at once, the talk ends there.
    if (e.contains(key)) walk(entriesOf(e[key]), 0, s, lastItem, y, depth + 1);
  };
  for (size_t i = from; i < entries.size(); ++i) {
    const json& e = *entries[i];
    if (!e.is_object()) continue;
    y.walked.push_back(&e);
    std::string id = idOf(e);
    if (id == TextIdentifier::ITEM) {
      int n = numberOf(e, "Item");
      // Read before the item is marked as held, or a first find would take "Have".
      bool owned = s.holds(n);
      if (!owned && n > 0 && n <= HouseState::kMaxNumber) {
        y.items.push_back(n);
        s.items[size_t(n)] = true;
      }
      lastItem = n;
      return branch(e, owned ? "Have" : "NoHave");  // a branch replaces the rest of its list
    }
    if (id == TextIdentifier::NEED_EVENT_IN_ROOM) return branch(e, s.happened(numberOf(e, "Need")) ? "Have" : "NoHave");
    if (id == TextIdentifier::USE_ITEM_IN_ROOM) return branch(e, s.holds(numberOf(e, "Need")) ? "Have" : "NoHave");
    if (id == TextIdentifier::USE_ITEMS_IN_ROOM) {
      int n = numberOf(e, "Need");
      // An item held at stage 2 takes the branch "2", one held with no stage recorded "0".
      return branch(e, s.holds(n) ? std::to_string(s.stage(n)) : std::string("NoHave"));
    }
    if (id == TextIdentifier::BRANCH) return branch(e, "AvoidRoot");  // no meter outside the meeting
    if (id == TextIdentifier::UPDATE_ITEM) {
      int n = numberOf(e, "Item");
      if (!s.holds(n) && n > 0 && n <= HouseState::kMaxNumber) {
        y.items.push_back(n);
        s.items[size_t(n)] = true;
      }
      lastItem = n;
    } else if (id == TextIdentifier::SHOW_ITEM) {
      lastItem = numberOf(e, "Value");
    } else if (id == TextIdentifier::SET_EVENT) {
      int n = numberOf(e, "Value");
      if (!s.happened(n) && n > 0 && n <= HouseState::kMaxNumber) {
        y.events.push_back(n);
        s.events[size_t(n)] = true;
      }
    } else if (id == TextIdentifier::ROOM_STATUS) {
      // Compared with the status at the start: s.roomStatus is not updated here, and no branch in
      // walk reads it.
      if (numberOf(e, "Value") != s.roomStatus) y.statusChanged = true;
    } else if (id == TextIdentifier::RUN_FUNCTION && e.value("Name", "") == "gotoOutDoor") {
      y.outdoors = true;
      return;  // the scene changes: nothing after it plays
    } else if (id == TextIdentifier::CHOICES_IN_ROOM && e.contains("Choices") && e["Choices"].is_array()) {
      // Each answer plays its "After", then the rest; the player takes the answer worth most.
      const json& choices = e["Choices"];
      TalkYield best;
      HouseState bestState = s;
      // Starts at -1, unlike in bestAnswer, so that an answer worth 0 is still taken and the
      // entries after the question still count.
      int bestWorth = -1, bestLast = lastItem, bestAnswer = 0;
      for (size_t k = 1; k <= 3 && k < choices.size(); ++k) {
        if (!choices[k].is_object() || !choices[k].contains("After")) continue;
        Entries next = entriesOf(choices[k]["After"]);
        next.insert(next.end(), entries.begin() + long(i) + 1, entries.end());
        HouseState branchState = s;
        int branchLast = lastItem;
        TalkYield branchYield;
        walk(next, 0, branchState, branchLast, branchYield, depth + 1);
        if (int w = worth_(branchYield); w > bestWorth) {
          bestWorth = w, best = branchYield, bestState = branchState, bestLast = branchLast, bestAnswer = int(k);
        }
      }
      // Recorded before best is added, which keeps the answers in the order their questions come.
      if (bestAnswer > 0) y.answers.emplace_back(&e, bestAnswer);
      y.add(best);
      s = bestState;
      lastItem = bestLast;
      // The rest of the list was walked within each answer; going on would count it twice.
      return;
    }
    // An entry after a question may set the stage of the item last named.
    if (int v = numberOf(e, "Version"); v > 0 && lastItem > 0 && s.stage(lastItem) != v) {
      // With item 7 named last and at stage 0, Version 2 is a change; a second Version 2 is not.
      y.stageChanged = true;
      s.stages[lastItem] = v;
    }
  }
}

}  // namespace qm
