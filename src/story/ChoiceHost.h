// What a scene offers the choice view: its popup stack, its answer handling, and in a meeting the
// talk and the rising-suspicion flag that a time-out sets.
#pragma once

#include "runtime/display/Event.h"

namespace qm {

class PopupView;
class Talk;

class ChoiceHost {
 public:
  virtual ~ChoiceHost() = default;
  virtual PopupView& popupView() = 0;
  // A tap on answer button k (its key) — the scene reads the key and answers.
  virtual void onChoiceButton(rt::PointerEvent& e) = 0;
  // Applies answer selectNo (1 to 3, or 4 for a meeting's time-out answer).
  virtual void startCloseChoiceAnimation(int selectNo) = 0;
  // The meeting's talk and suspicion flag; other scenes have neither.
  virtual Talk* roundTalk() { return nullptr; }
  virtual void setUpSuspicion(bool) {}
};

}  // namespace qm
