// The workbench: every interface piece of the game on one screen, for looking at and trying by hand.
#pragma once

#include <memory>

#include "runtime/display/Operations.h"
#include "scenecontrol/IFScene.h"
#include "story/CharaSpeakView.h"
#include "story/ChoiceHost.h"
#include "story/ChoiceView.h"
#include "story/LogView.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"
#include "ui/MyScroll.h"
#include "ui/PopupView.h"
#include "views/NoteView.h"

namespace qm {

class MyClickManager;
class Pro;
class SoundMaster;

class WorkbenchScene : public IFScene, public ChoiceHost, public TalkHost {
 public:
  static constexpr const char* kTypeName = "WorkbenchScene";
  // What the workbench uses of the game's services.
  struct Services {
    MyClickManager& clicks;
    SoundMaster& sound;
    const Pro& rules;  // the story whose opening it plays
  };
  explicit WorkbenchScene(const Services& services);
  ~WorkbenchScene() override;

  void _start() override;
  void play_loop() override;
  void _remove() override;

  PopupView& popupView() override { return *popupView_; }
  void onChoiceButton(rt::PointerEvent& e) override;
  void startCloseChoiceAnimation(int selectNo) override;

  // The workbench offers the story no operations: its talk steps past them.
  const rt::OperationTable& storyOperations() const override { return noOperations_; }
  const char* talkPlace() const override { return "the workbench"; }

 private:
  Services services_;
  rt::OperationTable noOperations_;
  std::unique_ptr<Talk> talk_;
  void restartStory();
  void step();
  void showSpeaker();

  // These pointers are borrowed from the scene's children, set in the constructor and not deleted
  // here.
  PopupView* popupView_ = nullptr;
  SpeakFrame* speakFrame_ = nullptr;
  ChoiceView* choiceView_ = nullptr;
  LogView* logView_ = nullptr;
  NoteView* noteView_ = nullptr;
  rt::MovieClip* charaPop_ = nullptr;
  CharaSpeakView* charaView_ = nullptr;
  // Owned by the scene, and null until _start() has run.
  std::unique_ptr<MyScroll> scroll_;
};

}  // namespace qm
