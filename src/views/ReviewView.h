// The review prompt of the research map: go to the review page, or later; either answer is final.
// It finds its scene itself (the nearest scene above it) and uses that scene's popup stack; it does
// not decide when it is offered (the research map does).
#pragma once

#include "runtime/display/MovieClip.h"

namespace qm {

class IFScene;
class PopupView;

class ReviewView : public rt::MovieClip {
 public:
  ReviewView();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void startShowAnime();
  void finishShowAnime() { setTouchable(true); }
  void finishCloseAnimation();
  void onGoReviewButton();
  void onNoReviewButton();

  // The scene the prompt belongs to: its nearest scene ancestor, taken at creation (the first run of
  // frame 1, once the scene's whole tree stands).
  IFScene* rootScene = nullptr;

 private:
  void setTouchable(bool on);
  // The popup stack ("popupView") of rootScene; a prompt outside any scene is a programming error.
  PopupView& popupView();
};

}  // namespace qm
