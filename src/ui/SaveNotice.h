// The small notice drawn over the whole game when progress cannot be saved or a damaged save was set
// aside: a heading, a few lines of explanation and one button that closes it, opening and closing
// like the other popups. It blocks touches to the game while shown. It decides nothing about when
// to appear or what to say; its owner does.
#pragma once

#include <functional>
#include <string>

#include "runtime/display/MovieClip.h"

namespace qm {

class MyClickManager;

class SaveNotice : public rt::MovieClip {
 public:
  static constexpr int kShownFrame = 14;

  SaveNotice();

  // Plays the opening run with these texts; `closed` runs once the closing run has ended.
  void show(MyClickManager& clicks, const std::string& head, const std::string& note, std::function<void()> closed);
  // The button's press: starts the closing run once the notice stands open.
  void onOkButton();

  std::string headText() const;
  std::string noteText() const;

 private:
  std::function<void()> closed_;
};

}  // namespace qm
