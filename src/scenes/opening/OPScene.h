// The prologue: walks the story's "Opening" in the speak frame over an animated background, with
// black fades between backgrounds, single character pictures, the victim's fall with a shake and the
// whole group. At its end the first day begins in the meeting scene (or the archive comes back).
#pragma once

#include <memory>
#include <vector>

#include "runtime/library/NeededChild.h"
#include "scenecontrol/IFScene.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"

namespace qm {

class AdManager;
class MyClickManager;
class MyFileObject;
class Pro;
class SceneController;
class SoundMaster;

class OPScene : public IFScene, public TalkHost {
 public:
  static constexpr const char* kTypeName = "OPScene";

  // What the scene uses of the game's services.
  struct Services {
    AdManager& ads;
    MyClickManager& clicks;
    SoundMaster& sound;
    SceneController& scenes;
    MyFileObject& store;  // the main store: whether the opening has been seen
    const Pro& rules;     // the story
    int layoutShift;      // how far bottom-anchored elements move down on a taller screen
  };
  explicit OPScene(const Services& services);
  // The children this class looks up (the library lint checks each symbol linked to it).
  static const std::vector<rt::NeededChild>& neededChildren();
  static const rt::OperationTable& operationTable();
  const rt::OperationTable& operations() const override { return operationTable(); }

  void _start() override;
  void play_loop() override;
  void _remove() override;

  void onSpeakFrame();
  void onSkipButton();
  void showSpeakFrame();
  void middleAnimationForFadeBlack();
  void finishAnimationForFadeBlack();
  void startChangingBackgroundImage();
  void setBackgroundImage();
  void startChangingCharacterImage();
  void finishChangingCharacterImage();
  void startVictimFall();
  void middleVictimFall();
  void finishVictimFall();
  void startAllCharacterImage();

  // The picture in the background holder; it turns null when the holder is emptied or refilled.
  rt::WeakRef<rt::DisplayObject> backgroundImage;
  SpeakFrame& speakFrame() { return *speakFrame_; }
  Talk& talk() { return *talk_; }
  const rt::OperationTable& storyOperations() const override { return operationTable(); }
  const char* talkPlace() const override { return "the opening scene"; }

 private:
  Services services_;
  void act();   // carries out the code the talk stopped on
  void goOn();  // the next step, or the way out when the talk has ended
  void leave();
  void finishOpening();  // the opening read to its end: remembered, and the day begins
  void fill(rt::MovieClip& holderClip, const std::string& symbol, bool remember);
  SpeakFrame* speakFrame_ = nullptr;
  std::unique_ptr<Talk> talk_;
};

}  // namespace qm
