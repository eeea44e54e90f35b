#include "views/ReviewView.h"

#include "game/Services.h"
#include "store/MyFileObject.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"

namespace qm {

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
  MyUtil::_review(game().domain, game().appID);
  game().so->data.set("review", Value(1));
}

void ReviewView::onNoReviewButton() {
  if (popupView) popupView->popView();
  game().so->data.set("review", Value(1));
}

}  // namespace qm
