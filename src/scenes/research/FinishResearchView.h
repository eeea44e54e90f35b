// The confirmation popup that ends the day's research: the day's ten items in two pages of five, the
// detail of the one selected, and yes or no. Its page and selection last for one visit of the map.
#pragma once

#include <vector>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"

namespace qm {

class AdManager;
class MyClickManager;
class Pro;
class SharedObjectManager;
class SoundMaster;

class ResearchScene;

class FinishResearchView : public rt::MovieClip {
 public:
  static constexpr int MAX_ITEM_COUNT = 5;

  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SharedObjectManager& saved;  // the day and the items held
    const Pro& rules;            // the items' pictures and texts
  };
  explicit FinishResearchView(const Services& services);
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini();
  void showResearchView();
  void onItemButton(int key);
  void onRightArrow();
  void onLeftArrow();
  void finishShowView() {}

  int pageCount = 1;
  int selectItemNo = 0;
  ResearchScene* rootScene = nullptr;

 private:
  Services services_;
  int itemOf(int key) const;
  void setItems();
  void setDetail(int itemNo);
};

}  // namespace qm
