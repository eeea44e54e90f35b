// Stepping through a speak sequence: everything the speak frame does between two lines to the saved
// state (items, events, statuses, the conversation log), to the sound (entry effects, music) and to its
// own fields, and where it stops. It draws nothing and reads no display: SpeakFrame drives it and shows
// the entries it stops on; tests step it alone. The code table it follows is TextIdentifier's.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

struct SessionState;
class SharedObjectManager;
class SoundMaster;

class SpeakInterpreter {
 public:
  // Where a step stopped.
  enum class Stop {
    End,       // the sequence has run out
    Shown,     // at speakObjects[0], an entry to show: its line is logged and its effect started
    SceneAct,  // at speakObjects[0], an entry the scene carries out (textID says which)
  };

  // The saved game it changes, the sound it plays, the session it reads (whether the meeting's
  // suspicion is full, for branch entries). All three must outlive it.
  SpeakInterpreter(SharedObjectManager& state, SoundMaster& sound, const SessionState& session);

  // Puts a copy of a sequence in place; `fromFirst` puts a placeholder in front so that its first
  // element is the first entry shown (sequences started after a label are handed as they are).
  // `source` names where the sequence lives in the story file (a JSON pointer), for messages.
  void setSequence(const nlohmann::json& sequence, bool fromFirst, std::string source = {});
  // Leaves the entry on screen, carries out the codes that need no screen, and stops at the next entry
  // that is shown or that the scene must carry out.
  Stop step();
  bool isNextSpeak() const { return speakObjects.size() > 1; }

  // speakObjects[0] is the entry the last step stopped on (a placeholder or a label before the first).
  std::vector<nlohmann::json> speakObjects;
  // Where the sequence came from ("/Round/2/Battle"); branches and splices play on under the same name.
  std::string source;
  std::string textID;
  std::string nameString;
  std::string backgroundName;
  std::string characterName;
  std::string functionName;
  int itemNo = 0;
  int needItemNo = 0;
  bool gotItem = false;
  bool isNeedItem = false;
  bool finishedEvent = false;
  bool isReload = false;
  std::string lastSE;

 private:
  void replaceWithBranch(const nlohmann::json& e, const std::string& key);
  // The silent effect of an entry; true when the step goes on into a branch or past the entry.
  bool carryOut(const nlohmann::json& e);
  void setEvent(const nlohmann::json& e);
  Stop endSequence();
  Stop stopToShow(const nlohmann::json& e);

  SharedObjectManager& state_;
  SoundMaster& sound_;
  const SessionState& session_;
};

}  // namespace qm
