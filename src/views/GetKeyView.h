// The item-found popup: the item's picture, name and description with a close button, shown inside a
// holder clip on the host's popup stack. The host (room or ending scene) offers onCloseButtonForPopup.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class AdManager;
class MyClickManager;
class Pro;
class SoundMaster;

class GetKeyView : public rt::MovieClip {
 public:
  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    const Pro& rules;  // the items' pictures and texts
  };
  explicit GetKeyView(const Services& services);
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini();
  void showGetKeyView(int itemNo);
  void finishShowView();

  const nlohmann::json* itemObjects = nullptr;
  rt::DisplayObject* rootScene = nullptr;

 private:
  Services services_;
  void setTouchable(bool on);
  void layoutForAds();
};

}  // namespace qm
