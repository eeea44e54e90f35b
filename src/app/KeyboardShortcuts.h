// Desktop conventions on top of the touch game: Space or Enter taps the dialogue frame of the
// current scene, Esc taps the cancel control of the top popup. A key is exactly a tap on its
// control, through the same pointer path; where no control can be reached, it does nothing.
#pragma once

#include <string>

#include "runtime/display/Stage.h"

namespace qm {

class SceneController;

class KeyboardShortcuts {
 public:
  KeyboardShortcuts(rt::Stage& stage, SceneController& scenes);
  ~KeyboardShortcuts();

  void onKey(const std::string& key);

 private:
  rt::DisplayObject* controlFor(const std::string& key) const;

  rt::Stage& stage_;
  SceneController& scenes_;
  rt::ListenerId listener_ = 0;
};

}  // namespace qm
