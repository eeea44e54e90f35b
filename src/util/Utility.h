// Numeric helpers shared by the scroll views.
#pragma once

namespace qm {

class Utility {
 public:
  static double _abs2pt(double val1, double val2) { return val1 > val2 ? val1 - val2 : val2 - val1; }
};

}  // namespace qm
