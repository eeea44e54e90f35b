// The story's conclusions. Ending mode walks "Ending"[n] with portraits, background fades, item
// pictures, questions asked again until answered right and a final presentation of the ending's items
// (51 to 60), then closes on a full-screen final picture (the first time, the ending popup follows).
// Bad-end mode plays the bad end's music and hands the screen to the bad-end view, which leads on to
// the game-over screen. Opened from the archive, either mode returns there at its end.
// The item views of the investigation and the meeting (item picture, item found, item choice and
// detail) are reached through the `itemViews` hooks, which the constructor fills in for each view
// the scene's layout holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"
#include "story/ChoiceHost.h"
#include "story/SpeakFrame.h"

namespace qm {

class BadendView;
class CharaSpeakView;
class ChoiceView;
class PopupView;

class ENDScene : public IFScene, public ChoiceHost {
 public:
  static constexpr const char* kTypeName = "ENDScene";
  static constexpr int dayCount = 6;  // the ending's item group: items 51 to 60
  static constexpr double ZOOM_STEP = 0.015;

  ENDScene();
  ~ENDScene() override;
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _start() override;
  void play_loop() override;
  void _remove() override;

  void onSpeakFrame();
  void onSkipButton();
  void onFinishEnd();
  void onOKButton();
  // ChoiceHost
  PopupView& popupView() override { return *popupView_; }
  void onChoiceButton(rt::PointerEvent& e) override;
  void startCloseChoiceAnimation(int selectNo) override;

  // The final presentation: a tap on cell k of the item choice, the detail's decide button.
  void onItemButton(int k);
  void onUseItemButton();
  void onCloseButtonForPopup();
  void middleAnimationForFadeBlack();
  void finishAnimationForFadeBlack();
  void finishFadeCharaAnime();
  void finishShowSpeakFrame();
  void finishCloseChoiceView();
  void finishCloseGetKeyView();
  // The reply to presenting item `itemNo` goes in right after the question, and the talk goes on. An
  // item the question has no reply for is a wrong answer: the question comes again.
  void startUseItem(int itemNo);
  void startCharaView();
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

  // The item views other scenes own, as the ending uses them. A hook left unset is reported (debug
  // log, with the code and the story path) when the story needs it, and the talk goes on where it can.
  struct ItemViews {
    std::function<void(int itemNo)> showItemPicture;  // "SI": the large picture of the item
    std::function<void()> closeItemPicture;           // "CI"
    std::function<void(int itemNo)> showItemFound;    // "GI": the item-found popup; close → onCloseButtonForPopup
    std::function<void()> showItemChoice;             // "UI": the grid of items 51 to 60 → onItemButton(k)
    std::function<void(int itemNo)> showItemDetail;   // a held item's detail → onUseItemButton
    std::function<void()> closeItemChoice;            // decide: both views go; then startUseItem
  };
  ItemViews itemViews;

  bool enableShowCharacter = true;
  bool isUpAnimation = false;
  bool showPopup = false;
  nlohmann::json choiceObject;
  int itemVersion = 0;
  int selectedItem = 0;  // the item whose detail is open in the final presentation

  SpeakFrame& speakFrame() { return *speakFrame_; }
  CharaSpeakView& charaSpeakView() { return *charaView_; }
  BadendView& badendView() { return *badendView_; }

 private:
  // One step of the talk and what the scene does with the entry it stops on (Algorithm 3's step).
  void advance();
  // The scene's part for the code the speak frame stopped on; false when that part took further steps
  // itself (so what follows a step is left to them).
  bool act();
  void afterStep();
  void flashIfAsked();
  void setBackgroundImage();
  void startLongFade();
  void showFinalPicture();
  void reportMissing(const char* what, const char* code);
  const nlohmann::json* entryOnHand() const;
  rt::MovieClip& clip(const std::string& path) { return child<rt::MovieClip>(path); }

  SpeakFrame* speakFrame_ = nullptr;
  PopupView* popupView_ = nullptr;
  ChoiceView* choiceView_ = nullptr;
  CharaSpeakView* charaView_ = nullptr;
  BadendView* badendView_ = nullptr;
  rt::WeakRef<rt::DisplayObject> backgroundImage_;
  long steps_ = 0;  // steps taken: tells act() whether an operation stepped on by itself
};

}  // namespace qm
