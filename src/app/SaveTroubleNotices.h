// Tells the player, once, when progress cannot be saved (and why) or when a damaged save had to be
// set aside and the game started over; logs the same, and while a save is failing tries it again
// every few seconds so that progress is saved as soon as it can be. A notice that is due when the game
// stops before showing it (a save that failed at suspend or at quit, a reset in a run that drew no
// frame) is kept in UntoldNotices and told at the next start that shows a frame. It does not change
// what is saved or how; the store does that.
#pragma once

#include <deque>
#include <string>

#include "app/UntoldNotices.h"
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
  // At a start, about a save that failed as the game was last left.
  static Text lastSaveFailedText();

  // Notices are drawn on top of `layer`'s children.
  SaveTroubleNotices(MyFileObject& store, rt::Sprite& layer, MyClickManager& clicks, rt::Stage& stage);
  ~SaveTroubleNotices();
  SaveTroubleNotices(const SaveTroubleNotices&) = delete;
  SaveTroubleNotices& operator=(const SaveTroubleNotices&) = delete;

  // Once a frame: notice new trouble, retry a failing save, keep the notice on top.
  void check();
  // After the save made as the game goes to the background or quits, when no frame may follow: a
  // failure is logged at once and kept to be told at the next start, unless a frame shows it first.
  void leaving();
  // The notice on screen, or null.
  SaveNotice* shown() const { return shown_; }

 private:
  void tell(Text text, const std::string& logLine, const std::string& untold);
  void noticeTrouble();
  // Every notice still waiting to be shown goes to untold_, for a run that may end now.
  void keepWaiting();
  void showNext();

  MyFileObject& store_;
  rt::Sprite& layer_;
  MyClickManager& clicks_;
  rt::Stage& stage_;
  UntoldNotices untold_;
  rt::ListenerId frameId_ = 0;
  bool troubleTold_ = false;  // for the trouble going on; cleared by a save that succeeds
  int framesSinceTry_ = 0;
  struct Waiting {
    Text text;
    std::string untold;  // its name in UntoldNotices, kept there until it is shown
  };
  std::deque<Waiting> waiting_;
  SaveNotice* shown_ = nullptr;
  bool shownClosed_ = false;  // its closing run has ended; taken away at the next check
};

}  // namespace qm
