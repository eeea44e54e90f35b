// The detail of an item picked for presentation, in a meeting or in the final confrontation: its
// picture, name and description, a decide button that presents it, a cancel button and (in the
// meeting) a log button. It sits in a holder clip on its host's popup stack; the host decides what a
// presented item does.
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
class SoundMaster;
class PopupView;

class ItemDetailView : public rt::MovieClip {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    SharedObjectManager& store;  // the items held
    const Pro& rules;            // the items' pictures and texts
    AdManager& ads;
    int layoutShift;  // how far bottom-anchored elements move on a taller screen
  };
  explicit ItemDetailView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  // Finds the host scene above, wires the buttons to it and takes its popup stack. Once per view.
  void _ini(PopupView* popupView);
  // Fills the detail for item n ("---" and no picture when it is not held).
  void showView(int itemNo);
  void finishShowView();
  void finishCloseView() {}
  void onCancelButton();
  // Popups opened over the detail hand the meeting's item choice its ad back when they close.
  void finishCloseBeforePopup();
  // The detail has closed on a decision: every view leaves the stack and the host takes the item.
  void finishClosePopup();

  int selectedNo = 0;
  PopupView* popupView = nullptr;
  ItemPresentHost* host = nullptr;

 private:
  Services services_;
};

// The nearest scene above `obj` that hosts item presentation, or null.
ItemPresentHost* findItemPresentHost(rt::DisplayObject* obj);

}  // namespace qm
