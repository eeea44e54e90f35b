// The dialogue box of every story screen, which interprets the story script as it goes. A scene hands
// it a sequence of speak entries; each step leaves the entry on screen, silently carries out the
// commands that need no screen (items, events, branches, music) and stops at the next entry that
// is shown or that the scene must carry out (choices, item questions, pictures, scene operations).
// Scenes drive it through a Talk (story/Talk.h), which says what each step did; the stepping itself
// is SpeakInterpreter's (the fields it inherits from there); this class draws: name plate,
// typewriter, effects, the tap lockout.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/library/NeededChild.h"
#include "story/SpeakInterpreter.h"
#include "story/TextWrite.h"

namespace qm {

class MyClickManager;
class MyTweet;
class ReadLines;
class ReaderSettings;
struct SessionState;
class SharedObjectManager;
class SoundMaster;

class SpeakFrame : public rt::MovieClip, public SpeakInterpreter {
 public:
  static constexpr int MAX_INTERVAL = 6;

  // What the frame uses of the game's services (the symbol library builds it with them).
  struct Services {
    SharedObjectManager& store;
    SoundMaster& sound;
    SessionState& session;
    MyClickManager& clicks;
    const ReaderSettings& reader;  // the text speed
    ReadLines* readLines;          // the lines read in any game; null keeps no such record
    MyTweet& tweets;               // the share button
  };
  explicit SpeakFrame(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~SpeakFrame() override;

  void play_loop();
  void resetProperties();
  void setSpeakerNameAndBack(const std::string& name);
  void startEffect(const std::string& effect);
  void onTweetButton();

  // The tap target of the whole frame.
  rt::DisplayObject& tapTarget();

  std::unique_ptr<TextWrite> speakTextWrite;
  bool isStopSpeaking = false;
  bool isInterval = false;
  int intervalTime = MAX_INTERVAL;

 private:
  friend class Talk;
  Services services_;
  // Draws the entry a step stopped on.
  void show(const nlohmann::json& e);
  void setTaps(bool on);
  // The reader's text speed over the pace the entry set.
  void applyReaderSpeed();

  rt::TextField* nameText_ = nullptr;
  rt::TextField* bodyText_ = nullptr;
  rt::MovieClip* namePlate_ = nullptr;
  rt::MovieClip* backImage_ = nullptr;
};

}  // namespace qm
