// The dialogue box of every story screen and the interpreter of the story script. A scene hands it
// a sequence of speak entries; each step leaves the entry on screen, silently carries out the
// commands that need no screen (items, events, branches, music) and stops at the next entry that
// is shown or that the scene must carry out (choices, item questions, pictures, scene operations).
// The scene reads textID and speakObjects[0] after each step and calls the next step itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/library/NeededChild.h"
#include "story/TextWrite.h"

namespace qm {

class SpeakFrame : public rt::MovieClip {
 public:
  static constexpr int MAX_INTERVAL = 6;

  SpeakFrame();
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~SpeakFrame() override;

  // One step; false when the sequence has ended.
  bool shouldSetNextSpeakText(bool isStart = false);
  void play_loop();
  bool isNextSpeak() const { return speakObjects.size() > 1; }
  void resetPropaty();
  void setSpeakerNameAndBack(const std::string& name);
  void startEffect(const std::string& effect);
  void onTweetButton();

  // Puts a copy of a sequence in place; `fromFirst` puts a placeholder in front so that its first
  // element is the first entry shown (sequences started after a label are handed as they are).
  void setSequence(const nlohmann::json& sequence, bool fromFirst);

  // The tap target of the whole frame.
  rt::DisplayObject& tapTarget();

  std::vector<nlohmann::json> speakObjects;
  std::unique_ptr<TextWrite> speakTextWrite;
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
  bool isStopSpeaking = false;
  bool isInterval = false;
  int intervalTime = MAX_INTERVAL;
  std::string lastSE;

 private:
  void show(const nlohmann::json& e);
  void replaceWithBranch(const nlohmann::json& e, const char* key);
  bool endSequence();
  void setTaps(bool on);

  rt::TextField* nameText_ = nullptr;
  rt::TextField* bodyText_ = nullptr;
  rt::MovieClip* namePlate_ = nullptr;
  rt::MovieClip* backImage_ = nullptr;
};

}  // namespace qm
