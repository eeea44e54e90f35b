// Desktop conventions on top of the touch game: Space or Enter taps the dialogue frame of the
// current scene (when a touch could reach it), Esc closes the top popup of its popup stack. They
// go through the same pointer path as a click, so they never bypass a scene's own rules.
#pragma once

#include "runtime/display/Stage.h"

namespace qm {

class SceneController;

class KeyboardShortcuts {
 public:
  KeyboardShortcuts(rt::Stage& stage, SceneController& scenes);
  ~KeyboardShortcuts();

  void onKey(const std::string& key);

 private:
  rt::Stage& stage_;
  SceneController& scenes_;
  rt::ListenerId listener_ = 0;
};

}  // namespace qm
