/*
 * Applies the pairs in order to one working copy of the base text, so a later key can also match
 * inside a value put in earlier.
 */
#include "story/TextReplace.h"

namespace qm {

TextReplace::TextReplace(rt::TextField* target, const std::string& base)
    : targetTextField(target), baseText(base.empty() ? target->htmlText() : base) {}

void TextReplace::replace(const std::vector<std::pair<std::string, std::string>>& arr) {
  std::string text = baseText;
  for (const auto& [key, value] : arr) {
    if (key.empty()) continue;
    size_t at = text.find(key);
    if (at != std::string::npos) text.replace(at, key.size(), value);
  }
  targetTextField->setHtmlText(text);
}

}  // namespace qm
