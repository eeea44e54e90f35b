// Checks a story file against what the screens read from it: every section by day, floor, room,
// meeting, ending and bad end, the fields each command code needs, item texts, choice shapes,
// speaker names, music and effect names, scene operations named by "RF" entries and pictures the
// story asks for. Every message starts with the JSON path of the fault.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {
class Library;
}

namespace qm {

struct StoryLintContext {
  std::set<std::string> bgmNames;
  std::set<std::string> seNames;
  // Symbols the story may name (backgrounds, character pictures, item pictures); null skips those checks.
  const rt::Library* library = nullptr;
  // Operations "RF" entries may name, by the kind of scene that plays the sequence:
  // "opening", "ending", "research", "room", "meeting".
  std::map<std::string, std::set<std::string>> operations;

  // The names the game's scenes offer.
  static std::map<std::string, std::set<std::string>> gameOperations();
};

class StoryLint {
 public:
  // Bounds of what the checker reads: sequences nested in branches, and bytes of any one text.
  static constexpr int MAX_NESTING = 64;
  static constexpr size_t MAX_TEXT_BYTES = 64 * 1024;

  static std::vector<std::string> check(const nlohmann::json& story, const StoryLintContext& context);
};

}  // namespace qm
