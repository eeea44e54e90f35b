// The pause menu Esc opens over a scene: resume, settings, log, return to the title, quit. While it
// is open the game stands still — no frame event (so no timer, stopwatch or clip moves) and no sound
// — and nothing under it takes a touch. Settings opens the reader's settings page over the menu,
// which comes back when the page closes. Log resumes and then taps the scene's own header button, so
// it opens exactly where a player's tap would open it; on a screen without a header it is not
// offered. Its buttons are the title's buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"

namespace rt {
class MovieClip;
class Stage;
}  // namespace rt

namespace qm {

class ReaderSettingsPage;
class SceneController;

class PauseMenu : public rt::Sprite {
 public:
  enum class Choice { Resume, Settings, Log, Title, Quit };
  static constexpr int kChoices = 5;

  // `page` may be null: then Settings taps the scene's header button as Log does.
  PauseMenu(rt::Stage& stage, SceneController& scenes, ReaderSettingsPage* page = nullptr);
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
  // Called once the menu has closed and the game runs again.
  std::function<void()> onClosed;

 private:
  void close();
  rt::DisplayObject* headerButton(const char* name) const;

  rt::Stage& stage_;
  SceneController& scenes_;
  ReaderSettingsPage* page_;
  std::vector<rt::MovieClip*> buttons_;
  double frameRate_ = 0;
  rt::ListenerId activate_ = 0;
};

}  // namespace qm
