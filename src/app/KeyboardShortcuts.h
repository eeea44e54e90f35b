// Desktop conventions on top of the touch game, each made of the taps a player's pointer makes:
// - a click that lands on no control (a press and release on nothing that takes touches) taps the
//   dialogue frame of the scene's talk;
// - Space or Enter taps the top popup's "go on" control (its close, "yes" or "OK" button), else the
//   first of the scene's go-on controls a touch reaches (a day card, a next button, a result card),
//   else the dialogue frame;
// - 1–4 tap the shown answers of a question, in order;
// - Esc taps the close button of an advertisement overlay on screen, else the cancel control of the
//   top popup; with neither, it opens the pause menu (PauseMenu), except while a stopwatch runs (the
//   question has no way out but an answer) or a scene change is under way. In the menu Esc, Space and
//   Enter tap its resume button;
// - while the reader's settings page is open, its own keys (ReaderSettingsPage), Tab and Shift+Tab
//   walking its controls with the ring;
// - H hides the dialogue frame and the header, to see the picture behind them, until the next key or
//   press, which only brings them back;
// - S or F12 saves a PNG of the stage into the pictures folder and says so for a moment (the frame
//   H hid stays hidden, for a picture without it);
// - Page Up / Page Down scroll an open log by its window's height, as wheel turns over its lines;
// - Tab / Shift+Tab and the arrows move a focus ring over the controls that take taps now
//   (FocusRing); while it shows, Space and Enter press the focused control instead. The next pointer
//   press or move takes the ring away;
// - a gamepad: A as Enter, B as Esc, Start opens (or closes) the pause menu, the d-pad as the arrows,
//   the shoulder buttons as Page Up / Page Down.
// - V switches reading aloud (SelfVoicing) and says so; Shift+C copies what it would read to the
//   clipboard.
// Held Shift changes nothing but Tab and C; other shifted keys act as their plain key.
// Each goes through the stage's one pointer path, so where a touch cannot reach the control (hidden,
// covered, locked out) it does nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"

namespace rt {
class Speech;
}  // namespace rt

namespace qm {

class AdManager;
class FocusRing;
class MyClickManager;
class PauseMenu;
class PausedMark;
class SelfVoicing;
class ReaderSettingsPage;
class Toast;
class IFScene;
class SceneController;

class KeyboardShortcuts {
 public:
  // `ads` may be null (no advertising layer); without `clicks` there is no focus ring.
  // `speech` reads aloud for the self-voicing (null: the silent back end).
  KeyboardShortcuts(rt::Stage& stage, SceneController& scenes, AdManager* ads = nullptr,
                    const MyClickManager* clicks = nullptr, std::unique_ptr<rt::Speech> speech = nullptr);
  ~KeyboardShortcuts();
  KeyboardShortcuts(const KeyboardShortcuts&) = delete;
  KeyboardShortcuts& operator=(const KeyboardShortcuts&) = delete;

  void onKey(const std::string& key);
  void onPad(const std::string& button);
  const Toast& toast() const { return *toast_; }
  const PausedMark& pausedMark() const { return *paused_; }
  PauseMenu& pauseMenu() { return *menu_; }
  // Null without a click registry.
  FocusRing* focusRing() { return ring_; }
  SelfVoicing& selfVoicing() { return *voicing_; }
  ReaderSettingsPage& readerPage() { return *page_; }
  // Whether a menu of the root's (the pause menu, the settings page) holds the game still now.
  bool menuHoldsGame() const;
  // Closes the settings page and the pause menu (a return to the title after a long absence).
  void closeMenus();
  // Called whenever the last of those menus that held the game has closed.
  std::function<void()> onMenusClosed;

  // The control a key would tap now (before the touch rules are applied), or null. For tests and the
  // key table.
  rt::DisplayObject* controlFor(const std::string& key) const;

 private:
  rt::DisplayObject* goOnControl(IFScene& scene) const;
  rt::DisplayObject* talkControl(IFScene& scene) const;
  // Whether a touch at this object reaches nothing that takes touches (no pointer listener on it or
  // an ancestor below the stage).
  bool bare(const rt::DisplayObject* target) const;
  void key(const std::string& key);
  // Tab, Shift+Tab and the arrows; false for other keys.
  bool moveFocus(const std::string& key);
  void onPress(rt::Event& e);
  void onRelease(rt::Event& e);
  void hideFrame();
  // Shows again what H hid; false when nothing was hidden.
  bool showHidden();
  void screenshot();
  // +1 a page toward the start, -1 toward the end; false when no log is open and in reach.
  bool scrollLogPage(int direction);
  bool canPause() const;

  rt::Stage& stage_;
  SceneController& scenes_;
  AdManager* ads_;
  rt::ListenerId listener_ = 0;
  rt::ListenerId press_ = 0;
  rt::ListenerId release_ = 0;
  rt::ListenerId move_ = 0;
  rt::ListenerId pad_ = 0;
  int handling_ = 0;  // > 0 while a key or button acts: its own taps are not the pointer's
  bool bareDown_ = false;
  bool pressShowedFrame_ = false;  // the press in progress only brought the frame back
  struct Hidden {
    rt::WeakRef<rt::DisplayObject> object;
    uint64_t writes;  // its visibility writes just after H hid it
  };
  std::vector<Hidden> hidden_;
  Toast* toast_ = nullptr;  // a child of the stage, taken back when this goes
  rt::WeakRef<rt::DisplayObject> toastRef_;
  PausedMark* paused_ = nullptr;  // likewise
  rt::WeakRef<rt::DisplayObject> pausedRef_;
  PauseMenu* menu_ = nullptr;  // likewise
  rt::WeakRef<rt::DisplayObject> menuRef_;
  FocusRing* ring_ = nullptr;  // likewise
  rt::WeakRef<rt::DisplayObject> ringRef_;
  SelfVoicing* voicing_ = nullptr;  // likewise
  rt::WeakRef<rt::DisplayObject> voicingRef_;
  ReaderSettingsPage* page_ = nullptr;  // likewise
  rt::WeakRef<rt::DisplayObject> pageRef_;
};

}  // namespace qm
