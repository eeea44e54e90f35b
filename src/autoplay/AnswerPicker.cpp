#include "autoplay/AnswerPicker.h"

#include <algorithm>
#include <climits>
#include <functional>

#include "story/TextIdentifier.h"

namespace qm {

using json = nlohmann::json;
using Mode = AutoplaySettings::Mode;

namespace {
constexpr int kMax = 100;

int valueOf(const json& choice) {
  auto it = choice.find("Value");
  return it != choice.end() && it->is_number_integer() ? it->get<int>() : 0;
}
int numberOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_number_integer() ? it->get<int>() : 0;
}
int clamp(int v) { return std::clamp(v, 0, kMax); }
bool isReply(const json& question, int item) { return question.contains(std::to_string(item)); }

// The rise a reply forces before the night asks anything the player can answer well: a timed question
// in it whose every answer (and the time-out) raises the meter. A question with a way down is the
// night going on, not a cost. A branch the picker cannot foresee (an item's stage, an event, the
// meter) costs what its cheapest way costs, so a reply that is right in some state stays right.
int forcedRise(const json& entries, int depth = 0) {
  if (!entries.is_array() || depth > 16) return 0;
  for (const json& e : entries) {
    if (!e.is_object()) continue;
    std::string id = e.value("ID", "");
    if (id == TextIdentifier::USE_ITEM) return 0;
    if (id == TextIdentifier::CHOICES_IN_ROUND) {
      const json& choices = e.value("Choices", json::array());
      int least = INT_MAX;
      for (size_t k = 1; k <= 4 && k < choices.size(); ++k)
        if (choices[k].is_object() && (k == 4 || choices[k].contains("After")))
          least = std::min(least, valueOf(choices[k]));
      return least == INT_MAX || least <= 0 ? 0 : least;
    }
    if (id == TextIdentifier::BRANCH || id == TextIdentifier::ITEM || id == TextIdentifier::NEED_EVENT_IN_ROOM ||
        id == TextIdentifier::USE_ITEM_IN_ROOM || id == TextIdentifier::USE_ITEMS_IN_ROOM) {
      int least = INT_MAX;
      for (auto it = e.begin(); it != e.end(); ++it)
        if (it.value().is_array()) least = std::min(least, forcedRise(it.value(), depth + 1));
      return least == INT_MAX ? 0 : least;  // a branching entry ends its list
    }
  }
  return 0;
}
}  // namespace

bool AnswerPicker::accepts(const json& question, int item) {
  std::string key = std::to_string(item);
  return question.contains(key) && forcedRise(question[key]) == 0;
}

int AnswerPicker::meetingAnswer(const json& question, int suspicion, int loseOn) {
  const json& choices = question.value("Choices", json::array());
  // The answers on offer (1 to 3 with an "After") and the time-out (4), with their values.
  std::vector<std::pair<int, int>> answers;
  for (size_t k = 1; k <= 4 && k < choices.size(); ++k)
    if (choices[k].is_object() && (k == 4 || choices[k].contains("After")))
      answers.emplace_back(int(k), valueOf(choices[k]));
  if (answers.empty()) return 4;
  auto highest = [&] {
    return std::max_element(answers.begin(), answers.end(), [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
  };
  // Lowest; the time-out only when it is strictly lower than every answer on offer.
  auto lowest = [&] {
    auto best = answers.front();
    for (auto& a : answers)
      if (a.second < best.second) best = a;
    return best.first;
  };
  if (loseOn > 0) {
    if (numberOf(question, "EndNo") == loseOn) return highest();
    // Climb as high as the meter allows without ending the night on another question.
    int best = 0, bestValue = -1000;
    for (auto& [k, v] : answers)
      if (clamp(suspicion + v) < kMax && v > bestValue) best = k, bestValue = v;
    return best ? best : lowest();
  }
  if (mode_ == Mode::Curious) {
    // Each answer once, the time-out too, the highest first, so that a night with answers left
    // untried climbs to its end; then the best. An answer that loses the night is given last: the
    // night is played again from the research, and the questions after it are asked.
    std::string key = std::to_string(std::hash<std::string>()(question.dump()));
    std::vector<std::pair<int, int>> byValue = answers;
    std::stable_sort(byValue.begin(), byValue.end(), [](auto& a, auto& b) { return a.second > b.second; });
    // A night won with answers left is not asked again: seeds start at different answers.
    std::rotate(byValue.begin(), byValue.begin() + long((seed_ - 1) % byValue.size()), byValue.end());
    int chosen = 0;
    for (bool losing : {false, true})
      for (auto& [k, v] : byValue)
        if (!chosen && (clamp(suspicion + v) >= kMax) == losing && !triedWrong_.count(key + "#" + std::to_string(k)))
          chosen = k;
    if (chosen) triedWrong_.insert(key + "#" + std::to_string(chosen));
    bool left = false;
    for (auto& [k, v] : answers) left |= !triedWrong_.count(key + "#" + std::to_string(k));
    if (left) untriedTonight_.insert(key);
    if (chosen) return chosen;
    // A question asked earlier tonight has answers left: the night is lost, to be asked again.
    return untriedTonight_.empty() ? lowest() : highest();
  }
  switch (loseOn == kWin ? Mode::Best : mode_) {
    case Mode::Curious:
    case Mode::Best: return lowest();
    case Mode::Worst: return highest();
    case Mode::Random:
    case Mode::Monkey: return answers[size_t(pick(answers.size()))].first;
  }
  return lowest();
}

int AnswerPicker::meetingItem(const json& question, const std::vector<int>& held, int suspicion, int loseOn) {
  // right: what the question accepts; betraying: an item with a reply that costs the player dear.
  std::vector<int> right, betraying, wrong;
  for (int n : held) (accepts(question, n) ? right : isReply(question, n) ? betraying : wrong).push_back(n);
  if (held.empty()) return 0;
  bool wantWrong = false;
  if (loseOn > 0) {
    // A wrong item asks the same question again, so wrong items on the night's question climb to 100;
    // elsewhere a wrong item climbs while it stays under 100.
    wantWrong = numberOf(question, "EndNo") == loseOn
                    ? numberOf(question, "Bad") > 0
                    : clamp(suspicion + numberOf(question, "Bad")) < kMax && numberOf(question, "Bad") > 0;
  } else if (mode_ == Mode::Curious) {
    // A wrong item once (the question comes again, or the night is lost and played again), then
    // each item with a reply in turn on the plays of this night.
    std::string key = std::to_string(std::hash<std::string>()(question.dump()));
    bool othersLeft = !untriedTonight_.empty() && !(untriedTonight_.size() == 1 && untriedTonight_.count(key));
    if (!wrong.empty() && (othersLeft || triedWrong_.insert(key + "#wrong").second)) {
      // A question asked earlier tonight has answers left: wrong items lose the night, to be asked again.
      if (othersLeft) untriedTonight_.insert(key);
      return wrong.front();
    }
    // Then each item with a reply, the ones that give the player away too, from the seed's.
    std::vector<int> replied = right;
    replied.insert(replied.end(), betraying.begin(), betraying.end());
    if (!replied.empty())
      std::rotate(replied.begin(), replied.begin() + long((seed_ - 1) % replied.size()), replied.end());
    int chosen = 0;
    for (int n : replied)
      if (!chosen && triedWrong_.insert(key + "#item" + std::to_string(n)).second) chosen = n;
    bool left = false;
    for (int n : replied) left |= !triedWrong_.count(key + "#item" + std::to_string(n));
    if (left) untriedTonight_.insert(key);
    if (chosen) return chosen;
  } else if (loseOn == kWin) {
    wantWrong = false;
  } else if (mode_ == Mode::Worst) {
    wantWrong = true;
  } else if (mode_ == Mode::Random) {
    return held[size_t(pick(held.size()))];
  }
  if (wantWrong && !wrong.empty()) return wrong.front();
  if (!right.empty()) return right.front();
  // Nothing the question accepts in hand: a betraying item answers at its cost, where a wrong one would
  // only ask the question again.
  if (!betraying.empty()) return betraying.front();
  return wrong.empty() ? held.front() : wrong.front();
}

bool AnswerPicker::asksAgain(const json& choice) {
  if (!choice.is_object() || !choice.contains("After") || !choice["After"].is_array()) return false;
  for (const json& e : choice["After"])
    if (e.is_object() && e.value("ID", "") == "CE" && !e.value("Succeed", false)) return true;
  return false;
}

int AnswerPicker::endingAnswer(const json& question) {
  const json& choices = question.value("Choices", json::array());
  std::vector<int> right, wrong;
  for (size_t k = 1; k <= 3 && k < choices.size(); ++k)
    if (choices[k].is_object() && choices[k].contains("After"))
      (asksAgain(choices[k]) ? wrong : right).push_back(int(k));
  if (right.empty() && wrong.empty()) return 1;
  if (mode_ == Mode::Random) {
    std::vector<int> all = right;
    all.insert(all.end(), wrong.begin(), wrong.end());
    std::sort(all.begin(), all.end());
    return all[size_t(pick(all.size()))];
  }
  if (mode_ == Mode::Worst || mode_ == Mode::Curious) {
    std::string body = std::to_string(std::hash<std::string>()(question.dump()));
    for (int k : wrong)
      if (triedWrong_.insert(body + "#" + std::to_string(k)).second) return k;
  }
  return right.empty() ? wrong.front() : right.front();
}

int AnswerPicker::endingItem(const json& question, const std::vector<int>& held) {
  if (held.empty()) return 0;
  if (mode_ == Mode::Random) return held[size_t(pick(held.size()))];
  std::vector<int> right, wrong;
  for (int n : held) (isReply(question, n) ? right : wrong).push_back(n);
  if (mode_ == Mode::Worst || mode_ == Mode::Curious) {
    std::string body = std::to_string(std::hash<std::string>()(question.dump()));
    for (int n : wrong)
      if (triedWrong_.insert(body + "#item" + std::to_string(n)).second) return n;
    // Curious: each item with a reply once, from the seed's (one that settles the question ends it).
    if (mode_ == Mode::Curious && !right.empty()) {
      std::rotate(right.begin(), right.begin() + long((seed_ - 1) % right.size()), right.end());
      for (int n : right)
        if (triedWrong_.insert(body + "#reply" + std::to_string(n)).second) return n;
    }
  }
  return right.empty() ? held.front() : right.front();
}

}  // namespace qm
