// The meeting scene in its three modes: a day's morning talk, the night meeting (choices against a
// stopwatch, item presentations, the suspicion meter, then the result and epilogue or a bad end),
// and the replay of a morning talk over the scene that opened it. The talk is the speak frame's; this
// scene picks the list, moves the portraits and the line-up, opens the choices and the item choice,
// applies the suspicion rules, and decides where the talk's end leads.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"
#include "scenecontrol/SceneRequests.h"
#include "story/ChoiceHost.h"
#include "story/Talk.h"
#include "views/ItemPresentHost.h"

namespace qm {

class AdManager;
class MyClickManager;
class Pro;
class SceneController;
class SharedObjectManager;
class SoundMaster;
struct SessionState;

class CharaSpeakView;
class ChoiceView;
class Header;
class ItemDetailView;
class LogView;
class PopupView;
class SettingView;
class SpeakFrame;
class TextReplace;
class TextWrite;
class UseItemView;

class RoundScene : public IFScene, public ChoiceHost, public ItemPresentHost, public TalkHost {
 public:
  static constexpr const char* kTypeName = "RoundScene";
  static constexpr int MAX_QUAKE_COUNT = 10;
  static constexpr double ZOOM_STEP = 0.015;
  // Where the shake puts the scene on its counts 1 to 10.
  static constexpr int QUAKE_X[MAX_QUAKE_COUNT + 1] = {0, 10, -5, 10, 10, 0, -5, -3, 2, 1, 0};
  static constexpr int QUAKE_Y[MAX_QUAKE_COUNT + 1] = {0, -5, 10, 0, 5, -5, 5, -2, 1, -1, 0};

  using Request = MeetingRequest;
  // What the meeting uses of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    SharedObjectManager& saved;
    const Pro& rules;       // the rule tables and the story
    SessionState& session;  // the time of day; whether suspicion is full
    int layoutShift;        // how far top- and bottom-anchored elements move on a taller screen
  };
  RoundScene(const Services& services, const MeetingRequest& request);
  ~RoundScene() override;
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  // Everything clips may call, the story's hooks included.
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }
  // Only the operations a meeting script may name in an "RF" entry: the scene runs those through
  // this table, and the story checker lists exactly its names.
  static const rt::OperationTable& storyHooks();

  void _start() override;
  void play_loop() override;
  void _remove() override;
  std::vector<rt::DisplayObject*> goOnControls() override;

  // Taps.
  void onSpeakFrame();
  void onStartDayAnime();
  void onRetryButton();
  void onRetryYes();
  void onRetryNo();
  void onSkipButton();
  void onSettingButton();
  void onMyAppButton();
  void onRightArrowForItemList();
  void onLeftArrowForItemList();
  void onOKButtonForResultView();
  void onEpilogue();

  // Clip callbacks.
  void finishDayAnimation();
  void finishFadeCharaAnime();
  void finishShowSpeakFrame();
  void finishCloseChoiceView();
  void middleAnimationForFadeBlack();
  void finishAnimationForFadeBlack();
  // Frame 16 of the up and down runs: the meter shows the value now, with the run's sound.
  void redrawForUpSuspicion();
  void redrawForDownSuspicion();
  void finishUpAnimationForSuspicion();
  void finishDownAnimationForSuspicion();
  void finishSucceedAnimation();
  void finishResultAnimation();
  void playResultSound(const rt::OperationArgs& args);

  // Story hooks.
  void startStageQuake();
  void restartUpAnimationForSuspicion();
  void restartDownAnimationForSuspicion();
  void showGlassItemView();
  void closeGlassItemView();
  void setRoundSpeakObject();

  // The meeting's rules.
  void calcSuspicionValue(int value);
  void startCloseChoiceAnimation(int selectNo) override;
  void startUseItem(int itemNo) override;
  void setSuspicion();
  void startUpAnimationForSuspicion();
  void startDownAnimationForSuspicion();
  void startSucceedAnimation();
  void startCharaView() override;
  void startShowUseItem(int itemNo);
  void setItemList();

  // What the choice view and the item views ask of their host.
  PopupView& popupView() override { return *popupView_; }
  void onChoiceButton(rt::PointerEvent& e) override;
  Talk* roundTalk() override { return talk_.get(); }
  void setUpSuspicion(bool up) override { isUpSuspicion = up; }
  void onItemButton(int key) override;
  void onUseItemButton() override;
  bool offersLog() const override { return true; }
  void onLogButton() override;
  bool handsAdBackToItemChoice() const override { return true; }
  void finishCloseBeforePopupOfItemChoice() override;

  SpeakFrame& speakFrame() { return *speakFrame_; }
  Talk& talk() { return *talk_; }
  const rt::OperationTable& storyOperations() const override { return storyHooks(); }
  const char* talkPlace() const override { return "the meeting scene"; }
  int day() const { return dayCount; }
  bool isMorning() const { return !isNight_; }
  bool isReplay() const { return isReplay_; }

  int dayCount = 1;
  nlohmann::json roundSpeakObjects;
  std::vector<nlohmann::json> startSpeakObjects;
  bool isAutoSpeak = false;
  bool isFinishAutoSpeak = false;
  bool isChangeBackground = false;
  bool isUpAnimation = false;
  nlohmann::json choiceObjects;
  int useItemCount = 0;

  int suspicionValue = 50;
  bool changeSuspicion = false;
  bool isUpSuspicion = false;
  int badChoiceCount = 0;
  int endNo = 1;
  bool isGameover = false;
  bool isClear = false;
  bool isQuakeStage = false;
  int quakeCount = 0;
  bool isEndSpeak = false;
  int pageCountForItemList = 1;
  // The result of a won meeting, as the result card shows it.
  int successValue = 100;

 private:
  Services services_;
  // What follows an advance that stopped on entry e (Algorithm 5, step 2).
  void afterAdvance(bool followPortrait = true);
  void advanceAndAct();
  void endOfList();
  void setBackground();
  void placeTableFront();
  void startShortFade();
  void startCharaZoom();
  void openPortrait();
  void startEndOfMeeting();
  void raise(rt::DisplayObject& obj);
  void showNoTouch();
  void hideNoTouch();
  void startSuspicionRun(bool up, int fromFrame);
  void pushWithAdReturn(rt::MovieClip& pop);
  const nlohmann::json* currentEntry() const;
  rt::MovieClip& clip(const std::string& path) { return child<rt::MovieClip>(path); }

  SpeakFrame* speakFrame_ = nullptr;
  std::unique_ptr<Talk> talk_;
  CharaSpeakView* charaSpeakView_ = nullptr;
  ChoiceView* choiceView_ = nullptr;
  PopupView* popupView_ = nullptr;
  UseItemView* useItemView_ = nullptr;
  ItemDetailView* itemDetailView_ = nullptr;
  LogView* logView_ = nullptr;
  SettingView* settingView_ = nullptr;
  Header* header_ = nullptr;
  std::unique_ptr<TextReplace> titleReplace_;
  std::unique_ptr<TextWrite> epilogueWrite_;
  rt::WeakRef<rt::DisplayObject> glassItemView_;
  bool isNight_ = false;
  bool isReplay_ = false;
  bool replaying_ = false;  // this replay began the saved state's replay copy, and ends it
  bool startDayTappable_ = false;
  bool isResultShown_ = false;
  bool toEpilogue_ = false;
  bool epilogueReady_ = false;
  bool timedOut_ = false;       // the choice on show ran out of time
  bool actAfterClose_ = false;  // an entry reached inside the popup stack's close run waits for its end
  int advances_ = 0;            // steps taken by advanceAndAct, to tell whether a hook moved the talk on
  double baseX_ = 0, baseY_ = 0;
};

}  // namespace qm
