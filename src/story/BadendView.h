// Tells a bad end: its story typed over the bad end's picture (the text cannot be hurried), then,
// after a tap, its number and title typed like a typewriter with key sounds; a last tap leaves for
// the game-over screen (or back to the archive that replayed it).
#pragma once

#include <set>
#include <string>
#include <vector>

#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"
#include "story/TextWrite.h"

namespace qm {

class MyClickManager;
class Pro;
class SceneController;
class SoundMaster;

class BadendView : public rt::MovieClip {
 public:
  static constexpr int KEYSOUND_INTERVAL = 7;
  // What comes before the bad end's number in its title, unless the story's "BadendTitle" says otherwise.
  static inline const std::string DEFAULT_TITLE_PREFIX = "坏结局 No.";

  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;  // back to the parked scene, or on to the game over
    const Pro& rules;         // the bad ends' texts
  };
  explicit BadendView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  ~BadendView() override;
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini();
  void play_loop();
  void setEndStory(int dayCount, int endNo);
  void finishShowView();
  void onClick();
  // The key-sound counts (see play_loop) that fall on a blank of a title starting with `prefix`.
  static std::set<int> blankKeyCounts(const std::string& prefix);

  std::unique_ptr<TextWrite> storyTextWrite;
  std::unique_ptr<TextWrite> titleTextWrite;
  nlohmann::json endObject;
  bool startText = false;
  bool startTitleText = false;
  bool isFinished = false;
  int keySoundCount = 1;
  std::set<int> silentKeyCounts;  // key-sound counts that fall on a blank of the title

 private:
  Services services_;
};

}  // namespace qm
