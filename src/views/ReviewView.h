// The review prompt of the research map: go to the review page, or later; either answer is final.
// It finds its scene itself (the nearest scene above it) and uses that scene's popup stack; it does
// not decide when it is offered (the research map does).
#pragma once

#include <string>
#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class IFScene;
class MyClickManager;
class MyFileObject;
class PopupView;

class ReviewView : public rt::MovieClip {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    MyFileObject& store;        // remembers that the player answered
    const std::string& domain;  // the review page's address
    int appID;
  };
  explicit ReviewView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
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
  Services services_;
  void setTouchable(bool on);
  // The popup stack ("popupView") of rootScene; a prompt outside any scene is a programming error.
  PopupView& popupView();
};

}  // namespace qm
