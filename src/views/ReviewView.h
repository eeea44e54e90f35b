// The review prompt of the research map: go to the review page, or later; either answer is final.
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class PopupView;

class ReviewView : public rt::MovieClip {
 public:
  ReviewView();
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  // The popup stack of the scene the prompt belongs to.
  void setPopupView(PopupView* stack) { popupView = stack; }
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
