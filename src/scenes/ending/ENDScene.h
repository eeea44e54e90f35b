// The story's conclusions. Ending mode walks "Ending"[n] with portraits, background fades, item
// pictures, questions asked again until answered right and a final presentation of the ending's items
// (51 to 60), then closes on a full-screen final picture (the first time, the ending popup follows).
// Bad-end mode plays the bad end's music and hands the screen to the bad-end view, which leads on to
// the game-over screen. Opened from the archive, either mode returns there at its end.
// The item picture, the item-found popup, and the meeting's item choice and detail serve the ending
// as they serve the rooms and the meeting.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"
#include "scenecontrol/SceneRequests.h"
#include "story/ChoiceHost.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"
#include "views/ItemPresentHost.h"

namespace qm {

class AdManager;
class MyClickManager;
class Pro;
class SceneController;
class SharedObjectManager;
class SoundMaster;

class BadendView;
class CharaSpeakView;
class ChoiceView;
class GetItemView;
class GetKeyView;
class ItemDetailView;
class PopupView;
class UseItemView;

class ENDScene : public IFScene, public ChoiceHost, public ItemPresentHost, public TalkHost {
 public:
  static constexpr const char* kTypeName = "ENDScene";
  static constexpr int dayCount = 6;  // the ending's item group: items 51 to 60
  static constexpr double ZOOM_STEP = 0.015;

  using Request = EndingRequest;
  // What the ending uses of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    SharedObjectManager& saved;
    const Pro& rules;  // the story
    int layoutShift;   // how far top- and bottom-anchored elements move on a taller screen
  };
  ENDScene(const Services& services, const EndingRequest& request);
  ~ENDScene() override;
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  // The ending or bad end this scene plays.
  const EndingRequest& request() const { return request_; }

  void _start() override;
  void play_loop() override;
  void _remove() override;
  std::vector<rt::DisplayObject*> goOnControls() override;

  void onSpeakFrame();
  void onSkipButton();
  void onFinishEnd();
  void onOKButton();
  // ChoiceHost, ItemPresentHost
  PopupView& popupView() override { return *popupView_; }
  void onChoiceButton(rt::PointerEvent& e) override;
  void startCloseChoiceAnimation(int selectNo) override;

  // The final presentation: a tap on cell k of the item choice, the detail's decide button.
  void onItemButton(int k) override;
  void onUseItemButton() override;
  void onCloseButtonForPopup();
  void middleAnimationForFadeBlack();
  void finishAnimationForFadeBlack();
  void finishFadeCharaAnime();
  void finishShowSpeakFrame();
  void finishCloseChoiceView();
  void finishCloseGetKeyView();
  // The reply to presenting item `itemNo` goes in right after the question, and the talk goes on. An
  // item the question has no reply for is a wrong answer: the question comes again.
  void startUseItem(int itemNo) override;
  void startCharaView() override;
  void finishShowEnd();
  void transitionNextScene();
  void startVictimFall();
  void middleVictimFall();
  void finishVictimFall();
  void showSpeakFrame();
  void startCharaVisible();
  // The ending popup's frames 2 and 15 (touches off) and 14 (touches on).
  void endingPopTouchesOff();
  void endingPopTouchesOn();

  bool enableShowCharacter = true;
  bool isUpAnimation = false;
  bool showPopup = false;
  nlohmann::json choiceObject;
  int itemVersion = 0;

  SpeakFrame& speakFrame() { return *speakFrame_; }
  Talk& talk() { return *talk_; }
  const rt::OperationTable& storyOperations() const override { return operationTable(); }
  const char* talkPlace() const override { return "the ending scene"; }
  CharaSpeakView& charaSpeakView() { return *charaView_; }
  BadendView& badendView() { return *badendView_; }

 private:
  Services services_;
  EndingRequest request_;
  // One step of the talk and what the scene does with the entry it stops on (Algorithm 3's step).
  void advance();
  // The scene's part for the code the speak frame stopped on; false when that part took further steps
  // itself (so what follows a step is left to them).
  bool act();
  void afterStep();
  void setBackgroundImage();
  void startLongFade();
  void showFinalPicture();
  void openItemChoice();
  const nlohmann::json* entryOnHand() const;
  rt::MovieClip& clip(const std::string& path) { return child<rt::MovieClip>(path); }

  SpeakFrame* speakFrame_ = nullptr;
  std::unique_ptr<Talk> talk_;
  PopupView* popupView_ = nullptr;
  ChoiceView* choiceView_ = nullptr;
  CharaSpeakView* charaView_ = nullptr;
  BadendView* badendView_ = nullptr;
  GetItemView* getItemView_ = nullptr;
  GetKeyView* getKeyView_ = nullptr;
  UseItemView* useItemView_ = nullptr;
  ItemDetailView* itemDetailView_ = nullptr;
  rt::WeakRef<rt::DisplayObject> backgroundImage_;
  bool itemChoicePending_ = false;
  bool replaying_ = false;  // opened from the archive: the current game's items stay as they were
  long steps_ = 0;          // steps taken: tells act() whether an operation stepped on by itself
};

}  // namespace qm
