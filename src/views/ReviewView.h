// The review prompt of the research map: go to the review page, or later; either answer is final.
#pragma once

#include "runtime/display/MovieClip.h"

namespace qm {

class PopupView;

class ReviewView : public rt::MovieClip {
 public:
  ReviewView();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  // The popup stack of the scene the prompt belongs to.
  void setPopupView(PopupView* stack);
  void startShowAnime();
  void finishShowAnime() { setTouchable(true); }
  void finishCloseAnimation();
  void onGoReviewButton();
  void onNoReviewButton();

  PopupView* popupView = nullptr;

 private:
  void setTouchable(bool on);
};

}  // namespace qm
