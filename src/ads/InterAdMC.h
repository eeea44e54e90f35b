// The interstitial's look: a member of the club with a line of theirs and a close button around
// the ad page; frame 1 for ordinary showings, frame 2 for idle ones.
#pragma once

#include "ads/BaseInterAdMC.h"

namespace qm {

class InterAdMC : public BaseInterAdMC {
 public:
  InterAdMC(AdHost& main, AdManager& manager, rt::MovieClip& layout, const std::string& url);
  int lastChara = 0;  // the member shown last (1..6)

 protected:
  void onShown(bool byIdleness) override;

 private:
  AdHost& host_;
};

}  // namespace qm
