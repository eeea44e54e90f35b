// The house-ad wall: a full-display page listing the maker's apps (HouseAppWallPage) in a layer on top of
// the root, parked at (-3000, -3000) while closed, with the three pictures the root gives it
// (background, close button, title). Each opening loads a fresh page until one succeeds; a failed
// load leaves the wall open with its indicator until the player closes it.
#pragma once

#include <memory>
#include <string>

#include "ads/HouseAdPage.h"
#include "runtime/display/MovieClip.h"

namespace qm {

class AdHost;

// The page view of the house-ad wall.
class HouseAppWallPage : public HouseAdPage {
 public:
  using HouseAdPage::HouseAdPage;
};

class HouseAppWall {
 public:
  HouseAppWall(AdHost& main, AdManager& manager, const std::string& backdrop, const std::string& close_btn,
               const std::string& title, int kind = 1);

  void _start();
  void close();  // the close path (as the player's close button)
  bool isShown() const { return page->StartFlg == 1; }

  int stat = 0;  // 0 not yet shown, 2 loaded, 9 failed
  rt::MovieClip* layer = nullptr;
  std::unique_ptr<HouseAppWallPage> page;

 private:
  AdHost& main_;
};

}  // namespace qm
