// What a scene that asks the player to present an item offers the item choice and the item detail:
// its popup stack, the answer, and — in the meeting only — the conversation log. The meeting and the
// final presentation of the ending are the two hosts; the views find theirs by walking up to the
// scene that holds them.
#pragma once

namespace qm {

class PopupView;

class ItemPresentHost {
 public:
  virtual ~ItemPresentHost() = default;
  virtual PopupView& popupView() = 0;
  // Slot `key` (1 to 10) of the item choice was tapped.
  virtual void onItemButton(int key) = 0;
  // The detail's decide button.
  virtual void onUseItemButton() = 0;
  // After the detail closed on a decision: the item goes to the host's rules, then its portrait follows.
  virtual void startUseItem(int itemNo) = 0;
  virtual void startCharaView() = 0;
  // Whether both views carry a working log button (the meeting's do; the ending's hide it for good).
  virtual bool offersLog() const { return false; }
  virtual void onLogButton() {}
  // The meeting's item choice takes its ad back when a popup over it closes (UseItemView's
  // finishCloseBeforePopup); false where there is nothing to hand back.
  virtual bool handsAdBackToItemChoice() const { return false; }
  virtual void finishCloseBeforePopupOfItemChoice() {}
};

}  // namespace qm
