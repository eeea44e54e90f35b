/*
 * Asks the player for a review and records that an answer was given. The script on frame 1 finds
 * the scene, whose popup stack the other methods need. startShowAnime() connects the buttons with
 * touch off, and finishShowAnime() turns touch on. Either button pops the view and sets "review"
 * to 1, and finishCloseAnimation() then takes the view off the stack.
 */
#include "views/ReviewView.h"

#include "runtime/display/Errors.h"
#include "scenecontrol/IFScene.h"
#include "store/MyFileObject.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"
#include "util/MyUtil.h"

namespace qm {

const std::vector<rt::NeededChild>& ReviewView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"goReviewButton"},
      {"noReviewButton"},
  };
  return needs;
}

ReviewView::ReviewView(const Services& services) : MovieClip("ReviewView"), services_(services) {
  addFrameScript(1, [this] {
    // The search is done once; later runs of frame 1 keep the scene already found.
    if (rootScene) return;
    for (rt::DisplayObject* o = parent(); o && !rootScene; o = o->parent())
      if (o->isScene()) rootScene = dynamic_cast<IFScene*>(o);
  });
}

PopupView& ReviewView::popupView() {
  if (!rootScene)
    throw rt::ProgrammingError("ReviewView at " + path() +
                               " was created outside a scene: it closes through its scene's popupView");
  return rootScene->child<PopupView>("popupView");
}

const rt::OperationTable& ReviewView::operationTable() {
  // Extends the MovieClip table, so the inherited operations stay reachable by name beside these
  // two.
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
  // Keeps a tap from answering before the show animation has ended.
  setTouchable(false);
  MyClickManager& clicks = services_.clicks;
  clicks.addEventListener(&child("goReviewButton"), [this](rt::PointerEvent&) { onGoReviewButton(); });
  clicks.addEventListener(&child("noReviewButton"), [this](rt::PointerEvent&) { onNoReviewButton(); });
  popupView().setCancelControl(&child("noReviewButton"));
  popupView().setGoOnControl(&child("goReviewButton"));
}

void ReviewView::finishCloseAnimation() { popupView().removeLastView(); }

void ReviewView::onGoReviewButton() {
  popupView().popView(false);
  MyUtil::_review(services_.domain, services_.appID);
  // The answer is stored whatever the player then does on the review page.
  services_.store.data.set("review", Value(1));
}

void ReviewView::onNoReviewButton() {
  popupView().popView();
  services_.store.data.set("review", Value(1));
}

}  // namespace qm
