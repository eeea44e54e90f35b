// The reader's settings page, over the whole stage: text speed, auto-forward and its delay, skipping
// lines read before, music and effects volumes, self-voicing and full screen, each a row of the
// settings card with arrows or a switch. It changes ReaderSettings only; what each setting does is
// done by whoever listens to them. While it is open the game stands still (no frame event, no sound)
// unless something under it already holds it still (the pause menu), and nothing under it takes a
// touch. Keys move a highlight between the rows (Up, Down) and tap the highlighted row's own controls
// (Left, Right, Space, Enter); Esc taps the close button: every change is a tap on a control.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "store/ReaderSettings.h"

namespace rt {
class MovieClip;
class Shape;
class Stage;
class TextField;
}  // namespace rt

namespace qm {

class MyClickManager;
class SoundMaster;

class ReaderSettingsPage : public rt::Sprite {
 public:
  enum class Row {
    TextSpeed,
    AutoForward,
    AutoForwardDelay,
    SkipRead,
    MusicVolume,
    EffectsVolume,
    SelfVoicing,
    FullScreen
  };
  static constexpr int kRows = 8;
  // The controls a tap can reach: a row's arrows (less, more) or switch, and the close button.
  enum class Control { Less, More, Switch };

  // `sounds` may be null (tests without sound).
  ReaderSettingsPage(rt::Stage& stage, ReaderSettings& settings, MyClickManager& clicks, SoundMaster* sounds);
  ~ReaderSettingsPage() override;
  ReaderSettingsPage(const ReaderSettingsPage&) = delete;
  ReaderSettingsPage& operator=(const ReaderSettingsPage&) = delete;

  // Shows the page above everything; false (and nothing) when it is open already.
  bool open();
  bool isOpen() const { return visible(); }
  // What its close button does: the game runs again if the page held it.
  void close();
  // Whether the page stopped the game itself (else what was under it had).
  bool heldGame() const { return held_; }

  // A row's control, or null where the row has none of that kind (a switch row has no arrows).
  rt::DisplayObject* control(Row row, Control c);
  rt::DisplayObject& closeButton();
  // What the row shows as its value now ("标准", "1.5 秒", "80%", "开").
  std::string valueText(Row row) const;
  Row highlighted() const { return highlight_; }

  // Moves the highlight to the row of a control focused from outside (the focus ring); nothing for
  // a control of no row.
  void highlightRowOf(const rt::DisplayObject* control);

  // The keys the page takes while open; false for a key it does not use.
  bool onKey(const std::string& key);

  // Closes the page and lets go of the settings and the click registry, while they still stand (the
  // root's teardown, before its services go); the page then never opens again.
  void detach();

  // Called after the page has closed (the pause menu shows itself again).
  std::function<void()> onClosed;

 private:
  struct RowViews {
    rt::TextField* label = nullptr;
    rt::TextField* value = nullptr;
    rt::DisplayObject* less = nullptr;
    rt::DisplayObject* more = nullptr;
    rt::MovieClip* toggle = nullptr;
  };
  void build();
  void step(Row row, int direction);
  void flip(Row row);
  void refresh();
  void setHighlight(Row row);

  rt::Stage& stage_;
  ReaderSettings& settings_;
  MyClickManager& clicks_;
  SoundMaster* sounds_;
  std::vector<RowViews> rows_;
  rt::Shape* highlightBar_ = nullptr;
  rt::DisplayObject* close_ = nullptr;
  Row highlight_ = Row::TextSpeed;
  bool held_ = false;
  bool detached_ = false;
  double frameRate_ = 0;
  ReaderSettings::Subscription listener_;
};

}  // namespace qm
