// The status-change popup: after a room talk set a story event, it names what happened and its close
// button enters the room anew (the rule tables now place people, locks and things differently), or
// returns to the map in the one situation of day 2 where the room must be left.
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class AdManager;
class MyClickManager;
class SceneController;
class SharedObjectManager;
class SoundMaster;
struct SessionState;

class PopupView;

class ProcessView : public rt::MovieClip {
 public:
  static inline const std::string DEFAULT_TITLE = "情况发生了变化。";

  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    SharedObjectManager& saved;   // what happened, the day and its events
    const SessionState& session;  // the room to enter anew
  };
  explicit ProcessView(const Services& services);
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini(PopupView* popupView);
  void showView();
  void finishShowView();
  void onCloseButton();

  PopupView* popupView = nullptr;

 private:
  Services services_;
  void setTouchable(bool on);
  void layoutForAds();
};

}  // namespace qm
