// A line of text shown for a moment over the whole game (a screenshot saved), then gone by itself. It
// takes no touches, so it never stands between the player and the game.
#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace rt {
class Stage;
class TextField;
}  // namespace rt

namespace qm {

class Toast : public rt::Sprite {
 public:
  // Two seconds at the game's rate.
  static constexpr int kFrames = 48;

  explicit Toast(rt::Stage& stage);
  ~Toast() override;
  Toast(const Toast&) = delete;
  Toast& operator=(const Toast&) = delete;

  // Shows `text` on top of everything for kFrames frames (again from the start when already shown).
  void show(const std::string& text);
  std::string text() const;
  bool shown() const { return framesLeft_ > 0; }

 private:
  rt::Stage& stage_;
  rt::TextField* field_ = nullptr;
  rt::ListenerId frame_ = 0;
  int framesLeft_ = 0;
};

}  // namespace qm
