/*
 * Plays the notice's opening run from frame 2, lets the button start the closing run, and reports
 * the end through a script on the last frame.
 */
#include "ui/SaveNotice.h"

#include "runtime/display/TextField.h"
#include "ui/MyClickManager.h"

namespace qm {

SaveNotice::SaveNotice() : MovieClip("SaveNotice") {
  addFrameScript(totalFrames(), [this] {
    // The callback is moved out before the call, so it may itself call show and store a new one;
    // an empty callback is skipped.
    if (auto done = std::move(closed_)) done();
  });
}

void SaveNotice::show(MyClickManager& clicks, const std::string& head, const std::string& note,
                      std::function<void()> closed) {
  child<rt::TextField>("panel.head").setText(head);
  child<rt::TextField>("panel.note").setText(note);
  closed_ = std::move(closed);
  clicks.addEventListener(&child("panel.okButton"), [this](rt::PointerEvent&) { onOkButton(); });
  gotoAndPlay(2);
}

void SaveNotice::onOkButton() {
  // A press during the opening run would otherwise cut it short into the closing one.
  if (currentFrame() == kShownFrame) gotoAndPlay(kShownFrame + 1);
}

std::string SaveNotice::headText() const { return child<rt::TextField>("panel.head").text(); }
std::string SaveNotice::noteText() const { return child<rt::TextField>("panel.note").text(); }

}  // namespace qm
