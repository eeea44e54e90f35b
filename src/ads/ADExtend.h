// The ad-area marker placed in screens: it hides itself on its first frame and only lends its stage
// position and size to a banner.
#pragma once

#include "runtime/display/MovieClip.h"

namespace qm {

class ADExtend : public rt::MovieClip {
 public:
  ADExtend() : rt::MovieClip("ADExtend") { setVisible(false); }
};

}  // namespace qm
