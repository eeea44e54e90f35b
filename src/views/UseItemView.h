// The item choice: a grid of one day's ten item slots (or the ending's items 51 to 60) from which the
// player opens an item's detail and presents it. It has no cancel — its host waits until an item is
// presented. It sits in a holder clip on the host's popup stack (open at 14, closed at 21).
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class AdManager;
class ItemPresentHost;
class MyClickManager;
class Pro;
class SharedObjectManager;

class UseItemView : public rt::MovieClip {
 public:
  static constexpr int ENDING_DAY = 6;  // the day whose items (51 to 60) the final presentation lists

  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SharedObjectManager& store;  // the day and the items held
    const Pro& rules;            // the items' pictures
    AdManager& ads;
  };
  explicit UseItemView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  // Finds the host scene above and wires the slots (keys 1 to 10) and the log button to it.
  void _ini();
  // Fills the slots for the saved day, or the ending's items when `replay` is true.
  void showUseItemView(bool replay = false);
  void finishShowUseItemView();
  void finishCloseUseItemView();
  void finishCloseBeforePopup();

  // The item in slot `key` (1 to 10) for the day shown.
  int itemOfSlot(int key) const { return key + 10 * (dayCount - 1); }

  int dayCount = 1;
  bool isAdWait = false;
  ItemPresentHost* host = nullptr;

 private:
  Services services_;
  void setTouchable(bool on);
  // The in-feed ad in the grid's ad area when ads are allowed; its backing hides otherwise.
  void startFeedAd();
};

}  // namespace qm
