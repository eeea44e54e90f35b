// The cover drawn over the screen while scenes change. Its frame schedule is fixed: frame 1 stopped,
// hidden and off-stage; from frame 2 visible at the stage's centre; fully covering on frame 10;
// held on 11 while the controller waits; uncovering on 12 to 18; on 18 it stops and takes itself
// off the root. Its look lives in the "Loading" symbol.
#pragma once

#include "runtime/display/MovieClip.h"

namespace qm {

class Loading : public rt::MovieClip {
 public:
  Loading();
};

}  // namespace qm
