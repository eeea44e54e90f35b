// Tells the player, once, when progress cannot be saved (and why) or when a damaged save had to be
// set aside and the game started over; logs the same, and while a save is failing tries it again
// every few seconds so that progress is saved as soon as it can be. It does not change what is saved
// or how; the store does that.
#pragma once

#include <deque>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "store/MyFileObject.h"

namespace rt {
class Sprite;
class Stage;
}  // namespace rt

namespace qm {

class MyClickManager;
class SaveNotice;

class SaveTroubleNotices {
 public:
  // Ten seconds of frames between tries of a failing save.
  static constexpr int kRetryFrames = 240;

  struct Text {
    std::string head;
    std::string note;
  };
  // What the player reads about a trouble, in the game's language.
  static Text textFor(const MyFileObject::SaveTrouble& trouble);
  static Text resetText();

  // Notices are drawn on top of `layer`'s children.
  SaveTroubleNotices(MyFileObject& store, rt::Sprite& layer, MyClickManager& clicks, rt::Stage& stage);
  ~SaveTroubleNotices();
  SaveTroubleNotices(const SaveTroubleNotices&) = delete;
  SaveTroubleNotices& operator=(const SaveTroubleNotices&) = delete;

  // Once a frame: notice new trouble, retry a failing save, keep the notice on top.
  void check();
  // The notice on screen, or null.
  SaveNotice* shown() const { return shown_; }

 private:
  void tell(const Text& text, const std::string& logLine);
  void showNext();

  MyFileObject& store_;
  rt::Sprite& layer_;
  MyClickManager& clicks_;
  rt::Stage& stage_;
  rt::ListenerId frameId_ = 0;
  bool resetTold_ = false;
  bool troubleTold_ = false;  // for the trouble going on; cleared by a save that succeeds
  int framesSinceTry_ = 0;
  std::deque<Text> waiting_;
  SaveNotice* shown_ = nullptr;
  bool shownClosed_ = false;  // its closing run has ended; taken away at the next check
};

}  // namespace qm
