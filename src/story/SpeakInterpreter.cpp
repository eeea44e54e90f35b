/*
 * Steps through a list of script entries whose front element is always the current one. step drops
 * the entry it stopped on last time, then lets carryOut handle entries until one needs the screen
 * or the scene. Branches replace the whole list, while items, events and progress go into the
 * shared store. What the caller needs from a stop is left in fields such as textID, nameString and
 * itemNo, which hold until a later entry overwrites them.
 */
#include "story/SpeakInterpreter.h"

#include <climits>
#include <cstdint>

#include "rules/SessionState.h"
#include "sound/SoundMaster.h"
#include "store/SharedObjectManager.h"
#include "story/StoryCoverage.h"
#include "story/TextIdentifier.h"

namespace qm {

using json = nlohmann::json;
using Kind = TextIdentifier::Kind;

namespace {
std::string textOf(const json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Numbers outside int read as -1, which every numbered list refuses by name; narrowing them would
// turn item 4294967297 into item 1.
int intOf(const json& e, const char* key) {
  auto it = e.find(key);
  // A missing or non-numeric value reads as 0, unlike the -1 for one out of range.
  if (it == e.end() || !it->is_number()) return 0;
  if (it->is_number_float()) {
    double d = it->get<double>();
    // The fraction is cut off, so 3.9 gives 3. NaN fails both comparisons and gives -1.
    return d >= double(INT_MIN) && d <= double(INT_MAX) ? int(d) : -1;
  }
  // Unsigned values are tested in their own type, since a very large one would turn negative if
  // read as int64_t.
  if (it->is_number_unsigned()) return it->get<uint64_t>() <= uint64_t(INT_MAX) ? int(it->get<uint64_t>()) : -1;
  int64_t n = it->get<int64_t>();
  return n >= INT_MIN && n <= INT_MAX ? int(n) : -1;
}
bool has(const json& e, const char* key) { return e.is_object() && e.contains(key); }
}  // namespace

SpeakInterpreter::SpeakInterpreter(SharedObjectManager& state, SoundMaster& sound, const SessionState& session)
    : state_(state), sound_(sound), session_(session) {}

void SpeakInterpreter::setSequence(const json& sequence, bool fromFirst, std::string from) {
  // The list is cleared before sequence is read, so sequence must not refer to an element of
  // speakObjects.
  source = std::move(from);
  speakObjects.clear();
  // step begins by dropping the front entry, and this empty one is there to be dropped. For [A,
  // B], the first step reaches A with it and B without it.
  if (fromFirst) speakObjects.emplace_back(json::object());
  if (sequence.is_array())
    for (const json& e : sequence) speakObjects.push_back(e);
}

void SpeakInterpreter::replaceWithBranch(const json& e, const std::string& key) {
  json branch = e.is_object() && e.contains(key) ? e[key] : json::array();  // a copy: e lives in the list
  // Whatever followed the branching entry is discarded too. No placeholder is added, because
  // step's loop looks at the new front without dropping it; a missing key leaves the list empty
  // and ends the sequence.
  speakObjects.clear();
  if (branch.is_array())
    for (const json& x : branch) speakObjects.push_back(x);
}

SpeakInterpreter::Stop SpeakInterpreter::endSequence() {
  // Stops a sound that was left running when its line was passed, as the shower is.
  if (!lastSE.empty()) {
    sound_.stopSE(lastSE);
    lastSE.clear();
  }
  return Stop::End;
}

SpeakInterpreter::Stop SpeakInterpreter::step() {
  if (!speakObjects.empty()) {
    const json& left = speakObjects.front();
    // The has test must come first: operator[] on a const json requires the key to exist.
    if (has(left, "SE") && left["SE"].is_string()) {
      lastSE = left["SE"].get<std::string>();
      // The shower runs on under the lines that follow it.
      if (lastSE != "shower") sound_.stopSE(lastSE);
    }
    speakObjects.erase(speakObjects.begin());
  }
  while (!speakObjects.empty()) {
    const json e = speakObjects.front();  // a copy: branches replace the list it lives in
    if (StoryCoverage* coverage = StoryCoverage::active()) coverage->reached(e);
    // Set before carryOut, which picks its case from textID and not from the entry.
    textID = textOf(e, "ID");
    if (carryOut(e)) continue;  // into a branch, or past the entry
    // The entry stays at the front while the caller deals with it, and the next step removes it.
    // Scene acts skip stopToShow, so they are neither logged nor given their sound here.
    return TextIdentifier::isSceneAct(textID) ? Stop::SceneAct : stopToShow(e);
  }
  return endSequence();
}

// True means the list has changed and step must look at its new front. Each path that returns true
// replaces the list or removes the front entry; without that, step would repeat the same entry
// forever.
bool SpeakInterpreter::carryOut(const json& e) {
  const std::string& id = textID;
  switch (TextIdentifier::kindOf(id)) {
    case Kind::Branch:
      if (id == TextIdentifier::ITEM) {
        itemNo = intOf(e, "Item");
        gotItem = true;
        // Ownership is read before the item is granted below; the other way round, "Have" would
        // always be chosen.
        bool owned = state_.getItemList(itemNo);
        replaceWithBranch(e, owned ? "Have" : "NoHave");
        state_.setItemInItemList(itemNo, true);
      } else if (id == TextIdentifier::NEED_EVENT_IN_ROOM) {
        replaceWithBranch(e, state_.getEventList(intOf(e, "Need")) ? "Have" : "NoHave");
      } else if (id == TextIdentifier::USE_ITEM_IN_ROOM || id == TextIdentifier::USE_ITEMS_IN_ROOM) {
        needItemNo = intOf(e, "Need");
        if (state_.getItemList(needItemNo)) {
          isNeedItem = true;
          // A single item opens "Have". The plural form uses the number from getUpdateItem as the
          // key, so 2 opens the branch named "2".
          replaceWithBranch(e, id == TextIdentifier::USE_ITEM_IN_ROOM
                                   ? std::string("Have")
                                   : std::to_string(state_.getUpdateItem(needItemNo)));
        } else {
          replaceWithBranch(e, "NoHave");
        }
      } else {  // BRANCH
        replaceWithBranch(e, session_.suspicionFull ? "BattleRoot" : "AvoidRoot");
      }
      return true;
    case Kind::PassOn: {  // PLAY_BGM
      std::string name = textOf(e, "Name");
      if (name != "stop")
        sound_.playBGM(name);
      else if (has(e, "Fade"))
        sound_.stopFadeBGM(1000);
      else
        sound_.stopBGM();
      // There is no branch to replace the list, so the entry is removed here.
      speakObjects.erase(speakObjects.begin());
      return true;
    }
    case Kind::SceneAct:
      // Only the name is recorded; the scene does the change itself after step returns SceneAct.
      if (id == TextIdentifier::CHANGE_BACKGROUND_IMAGE || id == TextIdentifier::CHANGE_BACKGROUND_IMAGE_NO_TIME)
        backgroundName = textOf(e, "Name");
      else if (id == TextIdentifier::CHANGE_CHARA_IMAGE || id == TextIdentifier::CHANGE_CHARA_IMAGE_NO_TIME)
        characterName = textOf(e, "Name");
      else if (id == TextIdentifier::RUN_FUNCTION)
        functionName = textOf(e, "Name");
      return false;
    case Kind::Shown:
      if (id == TextIdentifier::UPDATE_ITEM) {
        itemNo = intOf(e, "Item");
        gotItem = true;
        state_.setItemInItemList(itemNo, true);
      } else if (id == TextIdentifier::SHOW_ITEM) {
        // Showing an item only notes its number, taken from "Value" and not "Item", and does not
        // grant it.
        itemNo = intOf(e, "Value");
      } else if (id == TextIdentifier::ROOM_STATUS) {
        state_.setRoomStatus(intOf(e, "Value"));
      } else if (id == TextIdentifier::SET_EVENT) {
        setEvent(e);
      }
      return false;
  }
  return false;
}

void SpeakInterpreter::setEvent(const json& e) {
  int n = intOf(e, "Value");
  // Progress rises only the first time an event is reached, so replaying the entry doesn't advance
  // it again.
  if (!state_.getEventList(n)) {
    state_.setEvent(n, true);
    // Two events stand for two steps of progress in the situations where they are reached late.
    int steps = 1;
    // Event 47 reached with 45 unset gives steps = 2, so lock status and room status each rise by
    // two.
    if (n == 47 && !state_.getEventList(45))
      ++steps;
    else if (n == 49 && state_.getGettingEnd(1))
      ++steps;
    for (int i = 0; i < steps; ++i) {
      state_.increaseLockStatus();
      state_.increaseRoomStatus();
    }
  }
  // Both flags are set even when the event was already recorded.
  finishedEvent = true;
  isReload = true;
  // An entry without "Log" keeps the previous event text.
  if (std::string log = textOf(e, "Log"); !log.empty()) state_.setLastEventString(log);
}

SpeakInterpreter::Stop SpeakInterpreter::stopToShow(const json& e) {
  nameString = textOf(e, "Name");
  if (has(e, "SE")) sound_.playSE(textOf(e, "SE"));
  // Each shown entry is logged, even one with no "Body", which adds an empty line. This happens
  // before the caller draws it.
  state_.setSpeakLog(nameString, textOf(e, "Body"));
  return Stop::Shown;
}

}  // namespace qm
