// Moves the talk on by itself, with the tap a player makes on the dialogue frame: auto-forward
// (the reader's setting) taps a line once it is whole and the chosen delay has passed; skipping
// (Ctrl held, or the setting) taps every line read before, in this game or any other, as soon as
// the frame takes a tap. Neither taps where the player would have a decision to make or could not
// reach the frame: a question or a choice on screen (timed or not), an item question, any popup or
// menu, a scene change, the frame hidden or covered, its tap lock-out after a new line. Skipping
// stops at the first line not read before. It runs on the frame event, so whatever holds the game
// still (the pause menu, the settings page, a lost focus) holds it too.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/Stage.h"

namespace qm {

class IFScene;
class ReaderSettings;
class SceneController;
class Talk;

class TalkPilot {
 public:
  TalkPilot(rt::Stage& stage, SceneController& scenes, ReaderSettings& settings);
  ~TalkPilot();
  TalkPilot(const TalkPilot&) = delete;
  TalkPilot& operator=(const TalkPilot&) = delete;

  bool skipHeld() const { return ctrlHeld_; }
  // Why the pilot would not tap the talk now ("" when it may): for tests and traces.
  std::string whyNot() const;
  // Taps made so far.
  uint64_t taps() const { return taps_; }

 private:
  void onFrame();
  // The talk of the current scene, when there is a frame a player could tap to move it on now. Without
  // `reach` the frame is only checked to be shown, not that a touch reaches it: the tap itself finds
  // that out, so a frame waiting with nothing to tap costs nothing.
  Talk* tappableTalk(std::string* why, bool reach) const;

  rt::Stage& stage_;
  SceneController& scenes_;
  ReaderSettings& settings_;
  rt::ListenerId frame_ = 0, keyDown_ = 0, keyUp_ = 0, deactivate_ = 0;
  bool ctrlHeld_ = false;
  uint64_t line_ = 0;  // the line the wait below belongs to
  int waited_ = 0;     // frames the whole line has waited for auto-forward
  uint64_t taps_ = 0;
};

}  // namespace qm
