#include "views/ReviewView.h"

#include "app/Main.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"

namespace qm {

namespace {
Main& game() { return *Main::getInstance(); }
}  // namespace

ReviewView::ReviewView() : MovieClip("ReviewView") {}

const rt::OperationTable& ReviewView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowAnime", &ReviewView::finishShowAnime);
    t.add("finishCloseAnimation", &ReviewView::finishCloseAnimation);
    return t;
  }();
  return table;
}

void ReviewView::setPopupView(PopupView* stack) {
  popupView = stack;
  if (stack) stack->setCancelControl(&child("noReviewButton"));
}

void ReviewView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void ReviewView::startShowAnime() {
  setTouchable(false);
  MyClickManager& clicks = *game().myClickManager;
  clicks.addEventListener(&child("goReviewButton"), [this](rt::PointerEvent&) { onGoReviewButton(); });
  clicks.addEventListener(&child("noReviewButton"), [this](rt::PointerEvent&) { onNoReviewButton(); });
}

void ReviewView::finishCloseAnimation() {
  if (popupView) popupView->removeLastView();
}

void ReviewView::onGoReviewButton() {
  if (popupView) popupView->popView(false);
  MyUtil::_review();
  game().so->data.set("review", Value(1));
}

void ReviewView::onNoReviewButton() {
  if (popupView) popupView->popView();
  game().so->data.set("review", Value(1));
}

}  // namespace qm
