// The full-screen house ad: one 480 x 400 page of the maker's own apps (FullScreenHouseAdPage) over a dimmed
// screen, in a layer on top of the root that is parked at (-3000, -3000) while closed. It loads
// once at creation; a start shows it when loaded, waits up to 3 s for it otherwise, and restores
// the banners through the root's callbacks when it fails, times out or is closed.
#pragma once

#include <memory>

#include "ads/HouseAdPage.h"
#include "runtime/display/MovieClip.h"
#include "runtime/system/TimerQueue.h"

namespace qm {

class AdHost;

// The page view of the full-screen house ad.
class FullScreenHouseAdPage : public HouseAdPage {
 public:
  using HouseAdPage::HouseAdPage;
};

class FullScreenHouseAd {
 public:
  static constexpr double kTimeoutMs = 3000;
  FullScreenHouseAd(AdHost& main, AdManager& manager, const std::string& url, double backdropAlpha, int kind = 1);
  ~FullScreenHouseAd();

  void _start();
  // The close path (as the player's close button).
  void close();
  bool isShown() const { return page->StartFlg == 1; }

  int stat = 0;  // 0 not yet shown, 2 loaded and shown, 9 failed
  rt::MovieClip* layer = nullptr;
  std::unique_ptr<FullScreenHouseAdPage> page;

 private:
  void park();
  void shown();
  void failed();
  void timedOut();
  void disarm();

  AdHost& main_;
  rt::TimerId timeout_ = 0;
};

}  // namespace qm
