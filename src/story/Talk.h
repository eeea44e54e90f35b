// One talk for every scene: runs a sequence of speak entries on the scene's speak frame and says, as a
// value, what each step did. What every scene does alike lives here once: a tap that only finishes
// the typing, the white flash of an entry marked "Flash", the story's scene operations ("RF") looked
// up by name with the error that names them, and the reports of items found or needed. What a code
// means on a scene's own screen (pictures, questions, portraits, the end of the talk) stays the
// scene's: it switches on the step's code and implements TalkHost.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "story/TextIdentifier.h"

namespace rt {
class MovieClip;
class OperationTable;
class Sprite;
}  // namespace rt

namespace qm {

class SpeakFrame;

// What a scene offers its talk.
class TalkHost {
 public:
  virtual ~TalkHost() = default;
  // The operations the story's "RF" entries may name in this scene (the story lint lists the same).
  virtual const rt::OperationTable& storyOperations() const = 0;
  // How messages name the scene: "the room scene".
  virtual const char* talkPlace() const = 0;
};

class Talk;

// Told of each line any talk shows: when it goes on the frame (its typing starts), when the talk
// moves on from it (the line is then whole, as the player saw it before the tap) and when a talk is
// gone. One watcher at a time (the storyboard); none by default.
class TalkWatcher {
 public:
  virtual ~TalkWatcher() = default;
  // `firstOfTalk`: the first line this talk has shown since it started.
  virtual void lineShown(const Talk& talk, bool firstOfTalk) = 0;
  virtual void lineLeft(const Talk& talk) = 0;
  virtual void talkGone(const Talk& talk) = 0;
};

class Talk {
 public:
  enum class Outcome {
    Ended,     // the sequence has run out
    Shown,     // an entry is on the frame: its line typed, logged, its sound started
    SceneAct,  // an entry the scene carries out (a picture, a question, an operation); nothing shown
  };
  struct Step {
    Outcome outcome = Outcome::Ended;
    TextIdentifier::Id code = TextIdentifier::Id::Unknown;  // the code of the entry stopped on
    explicit operator bool() const { return outcome != Outcome::Ended; }
  };

  // `scene` is where the hooks run and where the "flashAnime" clip lives.
  Talk(SpeakFrame& frame, TalkHost& host, rt::Sprite& scene);
  ~Talk();
  Talk(const Talk&) = delete;
  Talk& operator=(const Talk&) = delete;

  // Puts a copy of a sequence in place and forgets the reports of the last one. `fromFirst`: the first
  // step shows the sequence's first element (else element 0, a label, is passed over unseen).
  // `source` is the sequence's JSON pointer in the story file, for messages.
  void start(const nlohmann::json& sequence, bool fromFirst, std::string source);
  // Goes on with a list kept from before (a meeting started again plays its list from the top).
  void resumeWith(std::vector<nlohmann::json> entries);

  // One step: leaves the entry on screen, carries out what needs no screen, stops at the next entry
  // to show or for the scene to carry out. Asked while a line is still being typed, it only completes
  // the line and says again what the last step said.
  Step next();
  // A tap on the frame while a line is being typed only completes it: true when it did.
  bool finishTyping();
  bool isTyping() const;
  // Whether the talk stands on a shown line (not at a scene's act, not ended).
  bool onShownLine() const { return last_.outcome == Outcome::Shown; }
  // Whether the line on show had been read before, in this game or any other (see ReadLines).
  bool lineReadBefore() const { return readBefore_; }
  // Counts the lines any talk has shown, so that a watcher can tell one line from the next.
  static uint64_t linesShown();
  // Completes the line on show at once (a question's line, a held line under a portrait's entrance).
  void showWhole();
  // Holds the typing while an entrance or a zoom plays over the frame.
  void holdTyping(bool hold);

  // Runs the "RF" entry stopped on through the host's table; an unknown name is a programming error
  // naming the scene, the operation and where the talk is in the story.
  void runOperation();
  // Plays the scene's white flash when the entry stopped on asks for one.
  void flashIfAsked();

  // The entry stopped on (an object), or null.
  const nlohmann::json* entry() const;
  TextIdentifier::Id code() const { return code_; }
  bool hasNext() const;
  const std::string& source() const;
  // The speaker of the last shown line; the picture and portrait names of the last CBI/CCI entries.
  const std::string& speaker() const;
  const std::string& backgroundName() const;
  const std::string& characterName() const;
  // The item of the last I/UPI/SI entry.
  int itemNo() const;

  // Reports of the last steps, each taken once: an item found ("I", "UPI"), an item the talk needs
  // ("UIR", "UISR" with the item held).
  std::optional<int> takeFoundItem();
  std::optional<int> takeNeededItem();
  int neededItemNo() const;
  // Whether a story event was set ("E") since start, and so the room must be entered anew.
  bool eventFinished() const;
  bool needsReload() const;

  // The entries from the one stopped on to the end, for scenes that splice answers into the talk.
  const std::vector<nlohmann::json>& entries() const;
  void replaceEntries(std::vector<nlohmann::json> entries);
  // Puts entries right after the one stopped on.
  void insertAfterCurrent(const std::vector<nlohmann::json>& more);

  SpeakFrame& frame() { return frame_; }
  const SpeakFrame& frame() const { return frame_; }

  // Watchers every talk tells (the storyboard, the self-voicing), in the order added. Each must be
  // removed before it goes.
  static void addWatcher(TalkWatcher* watcher);
  static void removeWatcher(TalkWatcher* watcher);

 private:
  SpeakFrame& frame_;
  TalkHost& host_;
  rt::Sprite& scene_;
  rt::MovieClip* flash_ = nullptr;
  TextIdentifier::Id code_ = TextIdentifier::Id::Unknown;
  Step last_;
  int shown_ = 0;  // lines shown since start
  bool readBefore_ = false;
};

}  // namespace qm
