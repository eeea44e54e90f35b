// Fills named placeholders of a field's designed formatted text ("value" → days left), starting
// again from the base text at every call.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "runtime/display/TextField.h"

namespace qm {

class TextReplace {
 public:
  explicit TextReplace(rt::TextField* targetTextField, const std::string& baseText = "");
  // Replaces the first occurrence of each key by its value.
  void replace(const std::vector<std::pair<std::string, std::string>>& arr);

  rt::TextField* targetTextField;
  std::string baseText;
};

}  // namespace qm
