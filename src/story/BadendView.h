// Tells a bad end: its story typed over the bad end's picture (the text cannot be hurried), then,
// after a tap, its number and title typed like a typewriter with key sounds; a last tap leaves for
// the game-over screen (or back to the archive that replayed it).
#pragma once

#include <vector>

#include <memory>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"
#include "story/TextWrite.h"

namespace qm {

class BadendView : public rt::MovieClip {
 public:
  static constexpr int KEYSOUND_INTERVAL = 7;

  BadendView();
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

  std::unique_ptr<TextWrite> storyTextWrite;
  std::unique_ptr<TextWrite> titleTextWrite;
  nlohmann::json endObject;
  bool startText = false;
  bool startTitleText = false;
  bool isFinished = false;
  int keySoundCount = 1;
};

}  // namespace qm
