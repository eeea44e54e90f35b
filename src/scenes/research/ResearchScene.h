// The map of the house during the day's research: one floor at a time with its rooms, where the
// members stand, the player's floor and the last thing the player did. It plays the day's research
// opening once, the day-1 tutorial once the first items are in hand, and ends the research into
// the night meeting's preparation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/NeededChild.h"
#include "scenes/shared/HouseScene.h"
#include "story/Talk.h"

namespace qm {

class SpeakFrame;
class PopupView;
class FinishResearchView;
class GoRoundView;

class ResearchScene : public HouseScene, public TalkHost {
 public:
  static constexpr const char* kTypeName = "ResearchScene";
  static constexpr int FLOOR_COUNT = 3;
  static constexpr int MARKER_STEP = 25;

  explicit ResearchScene(const Services& services);
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }
  // The operations a map talk's "RF" entries may name (none yet): the story checker reads this table.
  static const rt::OperationTable& scriptHooks();
  static int roomCount(int floor) { return floor == 1 ? 5 : 4; }

  void _start() override;
  void play_loop() override;

  void middleAnimationForFadeBlack();
  void finishAnimationForFadeBlack();
  void finishResearchAnime();
  void finishResearchFade();
  void onYesButtonForFinishResearch();
  void onNoButtonForFinishResearch();
  void onItemButton(int key);
  void finishCloseNoteView();

  void onFloorButton(int floor);
  void onRoomButton(int room);
  void onNoteButton();
  void onFinishResearchButton();
  void onSpeakFrame();
  void setCharacterIcons();
  void setFloorDisplay();
  void setNoteBadge();
  void setSimpleLog();

  bool isGoRound = false;
  bool isShowInter = false;
  bool isTutorial = false;
  bool didStartSpeaks = true;

  SpeakFrame& speakFrame() { return *speakFrame_; }
  Talk& talk() { return *talk_; }
  const rt::OperationTable& storyOperations() const override { return scriptHooks(); }
  const char* talkPlace() const override { return "the research scene"; }
  PopupView& popupView() { return *popupView_; }
  FinishResearchView& finishResearchView() { return *finishResearchView_; }
  GoRoundView& goRoundView() { return *goRoundView_; }

 private:
  // The day's list under `key` ("Start", "NoItem"); a missing one is logged with its path.
  const nlohmann::json* dayList(const char* key) const;
  void startTalk(const nlohmann::json& list, const std::string& source);
  void endOfTalk();
  void placePlayerIcon();
  void restartWideAd();
  void showInterstitial();
  SpeakFrame* speakFrame_ = nullptr;
  std::unique_ptr<Talk> talk_;
  FinishResearchView* finishResearchView_ = nullptr;
  GoRoundView* goRoundView_ = nullptr;
  int interStopFrame_ = 0;
};

}  // namespace qm
