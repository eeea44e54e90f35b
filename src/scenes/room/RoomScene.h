// One room of the house during the research: its picture in the arrangement the story has reached,
// the members standing in it, the spots to examine and the talks that go with them. A locked room
// plays its door talk and sends the player back to the map; a talk that sets a story event ends in
// the status-change popup, which enters the room anew.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/SceneRequests.h"
#include "scenes/shared/HouseScene.h"
#include "story/ChoiceHost.h"
#include "story/Talk.h"

namespace qm {

class SpeakFrame;
class PopupView;
class CharaSpeakView;
class ChoiceView;
class GetItemView;

class RoomScene : public HouseScene, public ChoiceHost, public TalkHost {
 public:
  static constexpr const char* kTypeName = "RoomScene";
  static constexpr double ZOOM_STEP = 0.015;
  static constexpr double SLIDE_STEP = 20;
  static constexpr int maxResetPositionCount = 4;

  using Request = RoomRequest;
  // Builds the room the request names; the session's place becomes that room.
  RoomScene(const Services& services, const RoomRequest& request);
  static const std::vector<rt::NeededChild>& neededChildren();
  // Frame scripts' callbacks and the story's hooks.
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }
  // The operations a talk's "RF" entries may name: the story checker reads this same table.
  static const rt::OperationTable& scriptHooks();

  void _start() override;
  void play_loop() override;

  // ChoiceHost
  PopupView& popupView() override { return *popupView_; }
  void onChoiceButton(rt::PointerEvent& e) override;
  void startCloseChoiceAnimation(int) override {}

  void finishShowSpeak();
  void finishCloseSpeak();
  void finishShowCharaSpeakView();
  void finishCloseChoiceView();
  void onCloseButtonForPopup();
  void finishClosePopForGetKey();
  void finishClosePopForNote();
  void finishCloseNoteView();
  void middleAnimationForFadeBlack() {}
  void finishAnimationForFadeBlack();

  // Script hooks.
  void startAudioImage();
  void closeAudioImage();
  void setPCImage();
  void changeSettlementImage();
  void setRecorderImage();
  void setClockImage();
  void setPaperImage();
  void setAppImage();
  void closeGetItemView();
  void invisibleGetItemView();
  void setNextItemImage();
  void gotoOutDoor();
  void startAnimationForFadeBlack();
  void setBlackBackground();
  void removeBlackBackground();

  void onSpot(int spot);
  void onChara();
  void onSpeakFrame();
  void onBackResearchButton();
  void onNoteButton();

  bool isLocked = false;
  bool isChara = false;
  bool isSpeakChara = false;
  bool isUpAnimation = false;
  bool isPullAnimation = false;
  bool isResetPosition = false;
  int resetPositionCount = 0;
  int speakCharaNo = 0;
  int itemNo = 0;
  int itemVersion = 0;
  int updateItem = 0;
  nlohmann::json choiceObjects;
  nlohmann::json roomObjects;
  nlohmann::json roomItemObjects;

  SpeakFrame& speakFrame() { return *speakFrame_; }
  Talk& talk() { return *talk_; }
  const rt::OperationTable& storyOperations() const override { return scriptHooks(); }
  const char* talkPlace() const override { return "the room scene"; }
  GetItemView& getItemView() { return *getItemView_; }
  rt::Sprite& back() { return *back_; }
  // The room picture now in `back`.
  rt::Sprite& backImage();

 private:
  RoomRequest place_;  // the room this scene shows
  const nlohmann::json& roomStory() const;
  void setRoomImage();
  void setCharacters();
  void setSpots();
  void setRoomName();
  void setNoteBadge();
  void setUpTalk(const nlohmann::json& talk, int index);
  // This room's object in the story file, as a JSON pointer.
  std::string roomPath() const;
  void advance();
  void applyEntry();
  void endOfTalk();
  void showUseItem(int n);
  void changeSpeaker(const nlohmann::json& e);
  void zoomIn();
  void zoomOut();
  std::vector<rt::MovieClip*> charaSlots();
  SpeakFrame* speakFrame_ = nullptr;
  std::unique_ptr<Talk> talk_;
  ChoiceView* choiceView_ = nullptr;
  bool leaveAfterEntrance_ = false;  // the first line of a character talk sends the portrait away
  CharaSpeakView* charaView_ = nullptr;
  GetItemView* getItemView_ = nullptr;
  rt::Sprite* back_ = nullptr;
  TextIdentifier::Id lastShown_ = TextIdentifier::Id::Unknown;  // the code of the last step that stopped
};

}  // namespace qm
