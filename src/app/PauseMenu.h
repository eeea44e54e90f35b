// The pause menu Esc opens over a scene: resume, settings, log, return to the title, quit. While it
// is open the game stands still — no frame event (so no timer, stopwatch or clip moves) and no sound
// — and nothing under it takes a touch. Settings and log resume and then tap the scene's own header
// buttons, so they open exactly where a player's tap would open them; on a screen without a header
// those two are not offered. Its buttons are the title's buttons.
#pragma once

#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class Stage;
}  // namespace rt

namespace qm {

class SceneController;

class PauseMenu : public rt::Sprite {
 public:
  enum class Choice { Resume, Settings, Log, Title, Quit };
  static constexpr int kChoices = 5;

  PauseMenu(rt::Stage& stage, SceneController& scenes);
  ~PauseMenu() override;
  PauseMenu(const PauseMenu&) = delete;
  PauseMenu& operator=(const PauseMenu&) = delete;

  // Freezes the game and shows the menu; false (and nothing) when it is open already.
  bool open();
  bool isOpen() const { return visible(); }
  // The button of a choice (hidden when not offered here).
  rt::DisplayObject& button(Choice c);
  // What each button does (their taps come here).
  void choose(Choice c);

 private:
  void close();
  rt::DisplayObject* headerButton(const char* name) const;

  rt::Stage& stage_;
  SceneController& scenes_;
  std::vector<rt::MovieClip*> buttons_;
  double frameRate_ = 0;
  rt::ListenerId activate_ = 0;
};

}  // namespace qm
