// The popup that asks the story's questions: up to three answer buttons and, in meetings, a 10-second
// stopwatch that hurries in its last third and applies the hidden fourth answer when time runs out.
// After a choice the chosen button moves, the others leave, and 37 frames later the view closes and
// hands control back to the scene.
#pragma once

#include <vector>

#include <functional>

#include <nlohmann/json.hpp>

#include "runtime/display/MovieClip.h"
#include "runtime/library/NeededChild.h"
#include "story/ChoiceHost.h"

namespace qm {

class MyClickManager;
class SoundMaster;

class ChoiceView : public rt::MovieClip {
 public:
  static constexpr int MAX_CHOICE_COUNT = 3;
  static constexpr int MAX_STOPWATCH = 240;
  static constexpr int MAX_CLOSE_COUNT = 36;

  // What the view uses of the game's services (the symbol library builds it with them).
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
  };
  explicit ChoiceView(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _ini(ChoiceHost* parentScene);
  void showChoiceView(const nlohmann::json& objects, bool stopwatch = true);
  void finishShowAnimation();
  void onChoiceButton(int selectNo);
  void play_loop();
  void startCloseChoiceView();
  // The control of the n-th answer on show (from 1, skipping the ones not offered), or null.
  rt::DisplayObject* answerControl(int n);

  nlohmann::json choiceObjects;
  bool isStopwatch = false;
  bool isStartStopwatch = false;
  int currentStopwatch = 0;
  bool isSelected = false;
  int closeCount = 0;
  std::function<void()> finishCloseViewFunction;
  ChoiceHost* rootScene = nullptr;

 private:
  Services services_;
  void setChoicesInfo();
  void finishStopwatch();
  void setTouchable(bool on);
  rt::MovieClip& button(int i);

  // Looked up once (timeline children live as long as the view), so a running stopwatch allocates nothing.
  rt::MovieClip* stopwatch_ = nullptr;
  rt::DisplayObject* stopwatchHand_ = nullptr;
};

}  // namespace qm
