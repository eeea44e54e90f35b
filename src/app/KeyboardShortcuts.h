// Desktop conventions on top of the touch game: Space or Enter taps the dialogue frame of the
// current scene, Esc taps the close button of an advertisement overlay on screen, else the cancel
// control of the top popup. A key is exactly a tap on its control, through the same pointer path;
// where no control can be reached, it does nothing.
#pragma once

#include <string>

#include "runtime/display/Stage.h"

namespace qm {

class AdManager;
class SceneController;

class KeyboardShortcuts {
 public:
  // `ads` may be null (no advertising layer).
  KeyboardShortcuts(rt::Stage& stage, SceneController& scenes, AdManager* ads = nullptr);
  ~KeyboardShortcuts();

  void onKey(const std::string& key);

 private:
  rt::DisplayObject* controlFor(const std::string& key) const;

  rt::Stage& stage_;
  SceneController& scenes_;
  AdManager* ads_;
  rt::ListenerId listener_ = 0;
};

}  // namespace qm
