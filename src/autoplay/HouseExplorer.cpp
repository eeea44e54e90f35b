#include "autoplay/HouseExplorer.h"

#include <algorithm>

#include "game/Services.h"
#include "rules/Pro.h"
#include "store/SharedObjectManager.h"

namespace qm {

using json = nlohmann::json;
using Mode = AutoplaySettings::Mode;

namespace {
constexpr int kFloors = 3;
int roomCount(int floor) { return floor == 1 ? 5 : 4; }
const Pro& pro() { return *game().pro; }
SharedObjectManager& so() { return *game().soManager; }
int today() { return so().getDayCount(); }
std::string placeKey(const HouseExplorer::Place& p) {
  std::string key = "F";  // built by appending: GCC 12 warns (-Wrestrict) on "F" + a temporary string
  key += std::to_string(p.floor);
  key += 'R';
  key += std::to_string(p.room);
  return key;
}

// The sign is tested before the cast, since a negative index cast to size_t would become a huge
// one.
template <class T>
T at(const std::vector<T>& v, int i, T fallback) {
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : fallback;
}
}  // namespace

HouseExplorer::HouseExplorer(Mode mode, std::mt19937& rng, std::vector<int> avoid, std::vector<int> require)
    : mode_(mode), rng_(rng), avoid_(std::move(avoid)), require_(std::move(require)), curious_(mode == Mode::Curious) {}

std::string HouseExplorer::stateKey() const {
  SharedObjectManager& s = so();
  std::string key = "d";
  key += std::to_string(s.getDayCount());
  key += "/r";
  key += std::to_string(s.getRoomStatus());
  key += "/k";
  key += std::to_string(s.getLockStatus());
  key += '/';
  for (int n = 1; n <= HouseState::kMaxNumber; ++n) key += s.getItemList(n) ? '1' : '0';
  key += '/';
  for (int n = 1; n <= HouseState::kMaxNumber; ++n) key += s.getEventList(n) ? '1' : '0';
  for (int n = 1; n <= HouseState::kMaxNumber; ++n)
    if (int v = s.getUpdateItem(n)) {
      key += '/';
      key += std::to_string(n);
      key += 'v';
      key += std::to_string(v);
    }
  return key;
}

std::vector<int> HouseExplorer::wanted() const {
  std::vector<int> out;
  int first = Pro::MAX_ITEM_COUNT * (today() - 1) + 1;
  for (int n = first; n < first + Pro::MAX_ITEM_COUNT; ++n)
    if (!avoids(n)) out.push_back(n);
  return out;
}

bool HouseExplorer::done() const {
  for (int n : wanted())
    if (!so().getItemList(n)) return false;
  return true;
}

// A required item outside today's block is passed over, so it cannot hold up a day on which it is
// not due.
bool HouseExplorer::holdsRequired() const {
  int first = Pro::MAX_ITEM_COUNT * (today() - 1) + 1;
  for (int n : require_)
    if (n >= first && n < first + Pro::MAX_ITEM_COUNT && !so().getItemList(n)) return false;
  return true;
}

bool HouseExplorer::satisfied() const { return mode() == Mode::Best ? done() : holdsAnyOfDay() && holdsRequired(); }

bool HouseExplorer::holdsAnyOfDay() const {
  int first = Pro::MAX_ITEM_COUNT * (today() - 1) + 1;
  for (int n = first; n < first + Pro::MAX_ITEM_COUNT; ++n)
    if (so().getItemList(n)) return true;
  return false;
}

std::string HouseExplorer::missingItems() const {
  std::string out;
  for (int n : wanted())
    if (!so().getItemList(n)) out += (out.empty() ? "" : ", ") + std::to_string(n);
  return out;
}

int HouseExplorer::worth(const TalkYield& y, int depth) const {
  int first = Pro::MAX_ITEM_COUNT * (today() - 1) + 1;
  int w = 0;
  for (int n : y.items) {
    if (avoids(n)) return -1000;
    w += n >= first && n < first + Pro::MAX_ITEM_COUNT ? 10 : 1;
  }
  w += 3 * int(y.events.size()) + (y.stageChanged ? 1 : 0) + (y.statusChanged ? 1 : 0);
  // Events move the house on and may close what was in reach (a member leaves a room): whatever can
  // be picked up without moving the story comes first.
  if (w > 0 && !y.items.empty() && y.events.empty() && !y.statusChanged) w += 1000;
  // The garden is reached only through a talk: it is worth what waits there.
  if (y.outdoors && depth == 0) w += placeWorth(Place{1, 0}, depth + 1);
  return w;
}

// The same scoring is used twice: inside the forecast to choose among answers, then on the
// finished yield.
int HouseExplorer::talkWorth(const json& talk, int depth) const {
  TalkForecast forecast(HouseState::read(so()), [this, depth](const TalkYield& y) { return worth(y, depth); });
  return worth(forecast.of(talk), depth);
}

std::vector<std::pair<int, const json*>> HouseExplorer::predictedTalks(const Place& p) const {
  std::vector<std::pair<int, const json*>> out;
  const auto& story = pro().firstStoryObject;
  json::json_pointer where("/Research/" + std::to_string(today()) + "/Room/" + std::to_string(p.floor) + "/" +
                           std::to_string(p.room));
  if (!story || !story->contains(where)) return out;
  const json& room = (*story)[where];
  if (!room.is_object()) return out;
  if (at(pro().getLockedRooms(p.floor), p.room, false)) {
    if (room.contains("Start")) out.emplace_back(-1, &room["Start"]);
    return out;
  }
  bool someone = at(pro().getInRoom(p.floor), p.room, 0) != 0;
  int arrangement = at(pro().getRoomItem(p.floor), p.room, 0);
  const char* list = someone ? "Chara" : "NoChara";
  if (!room.contains(list) || !room[list].is_array()) return out;
  const json& talks = room[list];
  for (int t = 0; t <= 4 && size_t(t) < talks.size(); ++t) {
    if (t == kCharacter ? !someone : arrangement <= 0) continue;
    if (talks[size_t(t)].is_array() && !talks[size_t(t)].empty()) out.emplace_back(t, &talks[size_t(t)]);
  }
  return out;
}

// A room is worth its best remaining talk, not the sum, and never less than 0, so a room with only
// avoided items ranks like an empty one.
int HouseExplorer::placeWorth(const Place& p, int depth) const {
  std::string key = stateKey() + "@" + placeKey(p);
  int best = 0;
  for (auto& [target, talk] : predictedTalks(p)) {
    // A door talk is used up by entering the room in this state, a spot by tapping it.
    if (target < 0 ? visited_.count(key) > 0 : tried_.count(key + "#" + std::to_string(target)) > 0) continue;
    best = std::max(best, talkWorth(*talk, depth));
  }
  return best;
}

HouseExplorer::Place HouseExplorer::nextPlace(std::string& failure) {
  std::vector<Place> places;
  for (int f = 1; f <= kFloors; ++f)
    for (int r = 1; r <= roomCount(f); ++r) places.push_back({f, r});
  if (mode() == Mode::Random && holdsRequired()) {
    if (holdsAnyOfDay() && pick(8) == 0) return {};
    return places[size_t(pick(places.size()))];
  }
  if (curious_) {
    // Ending the research before anything is found plays the day's word on that, once a day.
    const auto& story = pro().firstStoryObject;
    json::json_pointer noItem("/Research/" + std::to_string(today()) + "/NoItem");
    if (!holdsAnyOfDay() && story && story->contains(noItem) && (*story)[noItem].size() > 1 &&
        noItemDays_.insert(today()).second)
      return {};
    if (std::optional<Place> p = curiousPlace(places, false)) return *p;
    if (satisfied())
      if (std::optional<Place> p = curiousPlace(places, true)) return *p;
  }
  if (satisfied()) return {};
  // The room worth most; on a tie the one on the floor on show (no floor change), then the first.
  Place best{};
  int bestWorth = 0;
  for (const Place& p : places) {
    int w = placeWorth(p, 0);
    if (w > bestWorth ||
        (w == bestWorth && w > 0 && p.floor == game().session.floor && best.floor != game().session.floor))
      best = p, bestWorth = w;
  }
  if (bestWorth > 0) {
    sweeping_ = false;
    return best;
  }
  // Nothing promises anything: every room not entered in this state, every spot not tapped.
  std::string key = stateKey() + "@";
  for (const Place& p : places) {
    if (!visited_.count(key + placeKey(p))) {
      sweeping_ = true;
      return p;
    }
    for (auto& [target, talk] : predictedTalks(p))
      if (target >= 0 && !tried_.count(key + placeKey(p) + "#" + std::to_string(target))) {
        sweeping_ = true;
        return p;
      }
  }
  if (curious_ && (!withheld_.empty() || retriedIn_ != stateKey())) {
    // What curious held back for the first night, or an answer it gave, cannot be done without:
    // the day goes on with everything, and what was tried is worth trying again, once a state.
    retriedIn_ = stateKey();
    withheld_.clear();
    heard_.clear();
    tried_.clear();
    visited_.clear();
    return nextPlace(failure);
  }
  failure = "day " + std::to_string(today()) + ": every room and spot has been tried and item(s) " + missingItems() +
            " were never found";
  return {};
}

int HouseExplorer::nextTarget(const Place& here, const json& talks, const std::vector<int>& available) {
  if (curious_) {
    int t = curiousTarget(here, available, false);
    if (t == kLeave && satisfied()) t = curiousTarget(here, available, true);
    if (t != kLeave) return t;
    int chosen = bestTarget(here, talks, available);
    if (chosen == kLeave) {
      leaving(here);
    } else {
      for (auto& [target, talk] : predictedTalks(here))
        if (target == chosen) {
          TalkForecast forecast(HouseState::read(so()), [this](const TalkYield& y) { return worth(y, 0); });
          play(forecast.of(*talk));
        }
    }
    return chosen;
  }
  return bestTarget(here, talks, available);
}

int HouseExplorer::bestTarget(const Place& here, const json& talks, const std::vector<int>& available) {
  std::string key = stateKey() + "@" + placeKey(here) + "#";
  if (mode() == Mode::Random && holdsRequired()) {
    std::vector<int> allowed;
    for (int t : available)
      if (avoid_.empty() || (talks.is_array() && size_t(t) < talks.size() && talkWorth(talks[size_t(t)], 0) >= 0))
        allowed.push_back(t);
    if (allowed.empty() || pick(4) == 0) return kLeave;
    return allowed[size_t(pick(allowed.size()))];
  }
  if (satisfied()) return kLeave;
  if (talks.is_null()) return kLeave;
  int best = kLeave, bestWorth = 0;
  for (int t : available) {
    if (tried_.count(key + std::to_string(t)) || !talks.is_array() || size_t(t) >= talks.size()) continue;
    int w = talkWorth(talks[size_t(t)], 0);
    if (w > bestWorth) best = t, bestWorth = w;
  }
  if (best == kLeave && sweeping_)
    for (int t : available)
      if (!tried_.count(key + std::to_string(t)) &&
          // Curious sweeps past what it holds back, too.
          !(curious_ && talks.is_array() && size_t(t) < talks.size() && talkWorth(talks[size_t(t)], 0) < 0)) {
        best = t;
        break;
      }
  if (best != kLeave) {
    tried_.insert(key + std::to_string(best));
  } else {
    // Leaving: whatever the rules promised here and the room did not offer is not promised again.
    for (int t = kCharacter; t <= 4; ++t) tried_.insert(key + std::to_string(t));
  }
  return best;
}

int HouseExplorer::roomAnswer(const json& question, const std::vector<json>& rest, const std::vector<int>& offered) {
  if (offered.empty()) return 1;
  if (mode() == Mode::Random && avoid_.empty()) return offered[size_t(pick(offered.size()))];
  if (curious_) {
    // A question whose answers set an item's stage: the seed picks the answer, so that runs of a few
    // seeds carry each stage to the night that asks about it.
    const json& choices = question.value("Choices", json::array());
    for (int k : offered) {
      const json* after =
          size_t(k) < choices.size() && choices[size_t(k)].is_object() && choices[size_t(k)].contains("After")
              ? &choices[size_t(k)]["After"]
              : nullptr;
      // Once: asked again, it is answered as best would, so the day still ends.
      if (after && after->is_array() && !after->empty() && (*after)[0].is_object() &&
          (*after)[0].value("Version", 0) > 0 && stageAnswered_.insert(question.value("Body", std::string())).second)
        return offered[size_t((seed_ - 1) / 4) % offered.size()];
    }
  }
  if (curious_)
    if (auto it = answerPlan_.find(question.value("Body", std::string())); it != answerPlan_.end())
      if (std::find(offered.begin(), offered.end(), it->second) != offered.end()) return it->second;
  TalkForecast forecast(HouseState::read(so()), [this](const TalkYield& y) { return worth(y, 0); });
  int k = forecast.bestAnswer(question, rest);
  return k > 0 && std::find(offered.begin(), offered.end(), k) != offered.end() ? k : offered.front();
}

void HouseExplorer::entered(const Place& here) { visited_.insert(stateKey() + "@" + placeKey(here)); }

// ---- curious ----

bool HouseExplorer::avoids(int n) const {
  return std::find(avoid_.begin(), avoid_.end(), n) != avoid_.end() || withheld_.count(n) > 0;
}

void HouseExplorer::dayStarted(int day) {
  if (day == day_) return;
  day_ = day;
  withheld_.clear();
  if (!curious_ || thorough_) return;
  // The items the night asks whether the player holds: its first play goes without them.
  const auto& story = pro().firstStoryObject;
  json::json_pointer battle("/Round/" + std::to_string(day) + "/Battle");
  if (!story || !story->contains(battle)) return;
  std::vector<const json*> todo{&(*story)[battle]};
  while (!todo.empty()) {
    const json* x = todo.back();
    todo.pop_back();
    if (x->is_object()) {
      std::string id = x->value("ID", std::string());
      if ((id == "UIR" || id == "UISR") && (*x)["Need"].is_number_integer()) withheld_.insert((*x)["Need"].get<int>());
      for (auto& [k, v] : x->items()) todo.push_back(&v);
    } else if (x->is_array()) {
      for (const json& v : *x) todo.push_back(&v);
    }
  }
  // Only the day's own items: what an earlier day handed over is held already.
  for (auto it = withheld_.begin(); it != withheld_.end();)
    it =
        *it > Pro::MAX_ITEM_COUNT * (day - 1) && *it <= Pro::MAX_ITEM_COUNT * day ? std::next(it) : withheld_.erase(it);
  // Beyond seed 1, which goes without them all, the seed's bits say which of them: a few seeds
  // hear the night with each of them held or not.
  if (seed_ > 1) {
    uint32_t pattern = (seed_ - 2) % (1u << std::min<size_t>(withheld_.size(), 8));
    size_t bit = 0;
    for (auto it = withheld_.begin(); it != withheld_.end(); ++bit)
      it = bit < 32 && (pattern >> bit & 1u) ? std::next(it) : withheld_.erase(it);
  }
}

void HouseExplorer::nightStarted() { withheld_.clear(); }

int HouseExplorer::novelty(const TalkYield& y, int depth) const {
  int n = 0;
  for (const json* e : y.walked) n += shown_.count(e) ? 0 : 1;
  // A talk that leads out to the garden is worth what is new there.
  if (y.outdoors && depth == 0) {
    std::string state = stateKey() + "@";
    for (auto& [target, talk] : predictedTalks(Place{1, 0}))
      if (!heard(state, Place{1, 0}, target)) n += novelty(curiousForecast(*talk, false), depth + 1);
  }
  return n;
}

TalkYield HouseExplorer::curiousForecast(const json& talk, bool changing) const {
  // At a question, the answer with most new lines; without `changing`, one that changes something
  // counts for nothing, so a question is answered the way that keeps the house as it is.
  TalkForecast forecast(HouseState::read(so()), [this, changing](const TalkYield& y) {
    if (!changing && !y.changesNothing()) return -1;
    if (worth(y, 1) < 0) return -1;
    int n = 0;
    for (const json* e : y.walked) n += shown_.count(e) ? 0 : 1;
    return n;
  });
  return forecast.of(talk);
}

bool HouseExplorer::curiousWorth(const TalkYield& y, bool changing) const {
  if (changing ? worth(y, 0) < 0 : !y.changesNothing()) return false;
  return novelty(y, 0) > 0;
}

std::optional<HouseExplorer::Place> HouseExplorer::curiousPlace(const std::vector<Place>& places, bool changing) {
  std::string state = stateKey() + "@";
  for (const Place& p : places) {
    for (auto& [target, talk] : predictedTalks(p)) {
      if (heard(state, p, target)) continue;
      TalkYield y = curiousForecast(*talk, changing);
      if (!curiousWorth(y, changing)) continue;
      if (target < 0) play(y);
      return p;
    }
  }
  return std::nullopt;
}

bool HouseExplorer::heard(const std::string& state, const Place& p, int target) const {
  // A locked door is heard by walking up to it: once in each state.
  if (target < 0) return visited_.count(state + placeKey(p)) > 0;
  return heard_.count(state + placeKey(p) + "#" + std::to_string(target)) > 0;
}

int HouseExplorer::curiousTarget(const Place& here, const std::vector<int>& available, bool changing) {
  std::string key = stateKey() + "@" + placeKey(here) + "#";
  for (auto& [target, talk] : predictedTalks(here)) {
    if (target < 0 || heard_.count(key + std::to_string(target)) ||
        std::find(available.begin(), available.end(), target) == available.end())
      continue;
    TalkYield y = curiousForecast(*talk, changing);
    if (!curiousWorth(y, changing)) continue;
    play(y);
    return target;
  }
  return kLeave;
}

void HouseExplorer::play(const TalkYield& y) {
  shown_.insert(y.walked.begin(), y.walked.end());
  answerPlan_.clear();
  for (auto& [question, k] : y.answers) answerPlan_[question->value("Body", std::string())] = k;
}

void HouseExplorer::leaving(const Place& here) {
  // What the rules promised here and the room did not offer is not promised again in this state.
  std::string key = stateKey() + "@" + placeKey(here) + "#";
  for (int t = kCharacter; t <= 4; ++t) heard_.insert(key + std::to_string(t));
}

}  // namespace qm
