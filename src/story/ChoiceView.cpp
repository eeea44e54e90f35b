/*
 * Runs one question from display to hand-back. showChoiceView stores the answers and fills the
 * buttons with input off; finishShowAnimation turns input on and starts the count. A tap goes out
 * to the scene through the listeners set in _ini, and onChoiceButton then starts the close count.
 * play_loop advances both counters, and either the close count or a time-out ends in
 * startCloseChoiceView, which pops the view and runs finishCloseViewFunction.
 */
#include "story/ChoiceView.h"

#include "runtime/display/TextField.h"
#include "sound/SoundMaster.h"
#include "story/SpeakFrame.h"
#include "story/Talk.h"
#include "ui/MyClickManager.h"
#include "ui/PopupView.h"

namespace qm {

const std::vector<rt::NeededChild>& ChoiceView::neededChildren() {
  static const std::vector<rt::NeededChild> needs = {
      {"stopwatchAnime", rt::NeededChild::Clip},
      {"stopwatchAnime.stopwatch.stopwatchHand"},
      {"choice1", rt::NeededChild::Clip},
      {"choice1.choiceImage.cellBack"},
      {"choice1.choiceImage.textBody", rt::NeededChild::Text},
      {"choice2", rt::NeededChild::Clip},
      {"choice2.choiceImage.cellBack"},
      {"choice2.choiceImage.textBody", rt::NeededChild::Text},
      {"choice3", rt::NeededChild::Clip},
      {"choice3.choiceImage.cellBack"},
      {"choice3.choiceImage.textBody", rt::NeededChild::Text},
  };
  return needs;
}

ChoiceView::ChoiceView(const Services& services)
    : MovieClip("ChoiceView"),
      services_(services),
      stopwatch_(&child<rt::MovieClip>("stopwatchAnime")),
      stopwatchHand_(&child("stopwatchAnime.stopwatch.stopwatchHand")) {
  stopwatch_->gotoAndStop(1);
  setVisible(false);
}

const rt::OperationTable& ChoiceView::operationTable() {
  static const rt::OperationTable table = [] {
    rt::OperationTable t(&rt::MovieClip::operationTable());
    t.add("finishShowAnimation", &ChoiceView::finishShowAnimation);
    return t;
  }();
  return table;
}

rt::MovieClip& ChoiceView::button(int i) { return child<rt::MovieClip>("choice" + std::to_string(i)); }

void ChoiceView::_ini(ChoiceHost* parentScene) {
  rootScene = parentScene;
  MyClickManager& clicks = services_.clicks;
  for (int i = 1; i <= MAX_CHOICE_COUNT; ++i) {
    rt::DisplayObject* cell = &button(i).child("choiceImage.cellBack");
    // The tap goes to the scene, not to this class's own onChoiceButton, and the key set below
    // tells the scene which answer it was. rootScene is tested at tap time because it is a public
    // pointer that can change after _ini.
    clicks.addEventListener(cell, [this](rt::PointerEvent& e) {
      if (rootScene) rootScene->onChoiceButton(e);
    });
    clicks.setKey(cell, i);
  }
}

rt::DisplayObject* ChoiceView::answerControl(int n) {
  // n counts down over visible buttons only: with buttons 1 and 3 on show, n = 2 skips button 2
  // and returns the cell of button 3. An n of 0 or less never reaches zero and gives null.
  for (int i = 1; i <= MAX_CHOICE_COUNT; ++i)
    if (button(i).visible() && --n == 0) return &button(i).child("choiceImage.cellBack");
  return nullptr;
}

void ChoiceView::setTouchable(bool on) {
  setMouseEnabled(on);
  setMouseChildren(on);
}

void ChoiceView::setChoicesInfo() {
  for (int i = 1; i <= MAX_CHOICE_COUNT; ++i) {
    rt::MovieClip& b = button(i);
    // Answers sit at indexes 1 to 3, and element 0 is not read here. An array of size 3 therefore
    // offers at most two buttons, and an element without "After" hides its button.
    bool offered = choiceObjects.is_array() && int(choiceObjects.size()) > i && choiceObjects[i].is_object() &&
                   choiceObjects[i].contains("After");
    b.setVisible(offered);
    if (!offered) continue;
    const nlohmann::json& body = choiceObjects[i].value("Body", nlohmann::json(""));
    b.child<rt::TextField>("choiceImage.textBody").setText(body.is_string() ? body.get<std::string>() : "");
    // Rewinds the button from the move it played after an earlier answer.
    b.gotoAndStop(1);
  }
}

void ChoiceView::showChoiceView(const nlohmann::json& objects, bool stopwatch) {
  choiceObjects = objects;
  isStopwatch = stopwatch;
  isSelected = false;
  closeCount = 0;
  setChoicesInfo();
  // Input stays off until finishShowAnimation, so an answer can't be tapped while the view is
  // still appearing.
  setTouchable(false);
  // An answer given while the previous stopwatch hurried left its clip running.
  stopwatch_->gotoAndStop(1);
  stopwatchHand_->setRotation(0);
  stopwatch_->setVisible(isStopwatch);
}

void ChoiceView::finishShowAnimation() {
  setTouchable(true);
  if (isStopwatch) {
    isStartStopwatch = true;
    currentStopwatch = 0;
    services_.sound.playSE("clock");
  }
}

void ChoiceView::onChoiceButton(int selectNo) {
  for (int i = 1; i <= MAX_CHOICE_COUNT; ++i) {
    if (i == selectNo) {
      // Button 2 gets no move of its own when chosen and stays on its frame. A selectNo outside 1
      // to 3 sends all three buttons away.
      if (i != 2) button(i).gotoAndPlay("moveChoice" + std::to_string(i));
    } else {
      button(i).gotoAndPlay("moveNoChoice");
    }
  }
  setTouchable(false);
  isSelected = true;
  finishStopwatch();
  services_.sound.playSE("choice");
}

void ChoiceView::finishStopwatch() {
  // Reached both from a tap, with the count at 240 at most, and from play_loop at 241. Only the
  // second applies the time-out answer, so this test must come before the count is reset below.
  if (currentStopwatch > MAX_STOPWATCH && rootScene) {
    // The silent answer is the answer: the buttons take no tap during the close run.
    setTouchable(false);
    rootScene->startCloseChoiceAnimation(4);
    if (Talk* t = rootScene->roundTalk()) t->next();
    rootScene->setUpSuspicion(true);
    startCloseChoiceView();
  }
  isStartStopwatch = false;
  currentStopwatch = 0;
  services_.sound.stopSE("clock");
}

void ChoiceView::play_loop() {
  if (isSelected) {
    ++closeCount;
    // The 37th tick after the choice is the first to pass 36 and close the view.
    if (closeCount > MAX_CLOSE_COUNT) {
      startCloseChoiceView();
      closeCount = 0;
      isSelected = false;
    }
  }
  if (isStartStopwatch) {
    ++currentStopwatch;
    if (currentStopwatch > MAX_STOPWATCH) {
      finishStopwatch();
      stopwatch_->gotoAndStop(1);
    } else {
      // The clip starts at tick 161, the first above 240 * 2 / 3 = 160. The isPlaying test keeps
      // later ticks from restarting it at frame 1.
      if (currentStopwatch > MAX_STOPWATCH * 2 / 3 && !stopwatch_->isPlaying()) stopwatch_->gotoAndPlay(1);
      // One full turn over the 240 ticks, so tick 60 puts the hand at 90 degrees.
      stopwatchHand_->setRotation(360.0 * currentStopwatch / MAX_STOPWATCH);
    }
  }
}

void ChoiceView::startCloseChoiceView() {
  // The view is popped before the continuation runs, so a popup which that continuation pushes is
  // not the one removed.
  if (rootScene) rootScene->popupView().popView();
  // The scene's continuation may replace or clear itself (the ending's does): call a copy.
  if (finishCloseViewFunction) {
    std::function<void()> action = finishCloseViewFunction;
    action();
  }
}

}  // namespace qm
