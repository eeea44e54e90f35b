// Checks who speaks over which portrait: a line spoken by a member while another member's portrait is
// the one on screen, and a line whose speaker has no portrait (the player, "？？？", a member before any
// picture of them) while a scene shows portraits. It follows each scene's own rule: the opening shows
// the picture its last "CCI" set (a background change takes it away, the whole group from
// "startAllCharacterImage" on); meetings and room talks show the portrait of the last member who
// spoke. The endings show the last member speaker's portrait while the story has portraits on
// ("SwitchShowChara" turns them off and on), and there a narration line that names other members, not
// the one whose portrait shows, is a finding too.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

class SpeakerLint {
 public:
  // One message per line at fault, starting with its JSON path and naming the speaker and the portrait.
  static std::vector<std::string> check(const nlohmann::json& story);
  // The story's mark that makes these findings errors of --lint-story rather than warnings.
  static constexpr const char* STRICT_KEY = "StrictSpeakers";
  static bool isStrict(const nlohmann::json& story) {
    return story.is_object() && story.contains(STRICT_KEY) && story[STRICT_KEY] == true;
  }
};

}  // namespace qm
