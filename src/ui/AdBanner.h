// A banner placement as the screens use it: shown over an area marker, and stopped. The ad layer's
// placements implement it; screens that pause a banner (the popup stack) hold one of these. It lives
// here, below the ads, so the popup stack pauses a banner without knowing the ad layer.
#pragma once

namespace rt {
class DisplayObject;
}

namespace qm {

class AdBanner {
 public:
  virtual ~AdBanner() = default;
  virtual void _start(rt::DisplayObject* area) = 0;
  virtual void _stop() = 0;
};

}  // namespace qm
