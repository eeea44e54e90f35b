// Plays the game by itself, through the taps a player makes: before each frame it looks at the
// scene on show (its display tree, the talk on screen, the story and the saved state) and taps at
// most one object, at a point where a touch really reaches it, through the stage's pointer path.
// It never calls game code to act. What it answers is the pickers' business (AnswerPicker for the
// questions, HouseExplorer for the research); this class reads the screens, watches for the goals
// and tells where it got stuck.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "autoplay/AnswerPicker.h"
#include "autoplay/AutoplaySettings.h"
#include "autoplay/HouseExplorer.h"

namespace rt {
class DisplayObject;
class Stage;
}  // namespace rt

namespace qm {

class IFScene;
class SpeakFrame;
class RoundScene;
class ResearchScene;
class RoomScene;
class ENDScene;

class Autoplayer {
 public:
  // Frames without a tap before a screen counts as offering nothing (the longest still stretch of
  // the game, a bad end's story typed out, is well under half of it).
  static constexpr long kStuckFrames = 2400;
  // The same decision, in the same state of the game, this many times: the run goes round in a circle.
  static constexpr int kMaxRepeats = 30;
  // The default limit of a run's frames (about 23 hours of play at 24 frames a second).
  static constexpr long kDefaultFrameLimit = 2'000'000;
  // Frames an ad over the game may stay while its close button is tapped.
  static constexpr int kMaxAdTaps = 48;
  // Frames between two full searches for a point that takes a tap (a coarse look comes every frame).
  static constexpr long kFullLookEvery = 12;

  explicit Autoplayer(AutoplaySettings settings);

  enum class Step { Continue, Finished, Failed };
  // Called between frames: looks at the screen and taps at most once.
  Step beforeFrame(rt::Stage& stage);
  // The run was stopped by its frame limit before reaching its goal.
  void stoppedAtFrameLimit();

  // One line: what was reached, in how many frames and how much wall time; or where the run got
  // stuck and why.
  const std::string& report() const { return report_; }
  bool finished() const { return finished_; }
  long frames() const { return frames_; }
  const std::vector<AutoplayGoal>& reached() const { return reached_; }

 private:
  // What to do this frame: tap `obj`, or wait (null) with `waitingFor` saying for what.
  struct Want {
    rt::DisplayObject* obj = nullptr;
    std::string waitingFor;
  };

  void sceneStarted(const std::string& name);
  void goalReached(const AutoplayGoal& g);
  bool goalsMet() const;
  // How the night of `day` is answered: lost on an end number, won on the way to a target
  // (AnswerPicker::kWin), or as the mode answers (0).
  int loseOn(int day) const;

  Want decide(const std::string& name, IFScene& scene, rt::Stage& stage);
  Want onTitle(IFScene& scene);
  Want onTalk(SpeakFrame& frame);
  Want onRound(RoundScene& scene);
  Want onResearch(ResearchScene& scene);
  Want onRoom(RoomScene& scene, rt::Stage& stage);
  Want onEnding(ENDScene& scene);
  Want onItemChoice(IFScene& scene, int day, const nlohmann::json& question, bool ending);
  Want answerCell(IFScene& scene, int k);

  // A control is registered on `obj` with its taps on (else false, with the reason).
  bool listens(rt::DisplayObject& obj, std::string& why) const;
  // The probe grid for this frame's look (Stage::findTapPoint's `finest`).
  int lookFinest() const;
  // True when a touch would reach `obj` now and a control is listening there; `wholeGrid` looks
  // with the finest grid (a decision that is taken once), else as this frame looks.
  bool takesTap(rt::Stage& stage, rt::DisplayObject& obj, bool wholeGrid = false) const;
  bool tap(rt::Stage& stage, rt::DisplayObject& obj, std::string& why);
  // Counts a decision; false (the run fails) once it has come back too often.
  // `chance`: a step drawn at random, which may come back without going round in a circle.
  bool decided(const std::string& what, bool chance = false);
  std::string whereNow() const;
  std::string progress() const;
  void fail(const std::string& why);
  std::string goalText() const;

  AutoplaySettings settings_;
  std::mt19937 rng_;
  AnswerPicker answers_;
  HouseExplorer house_;
  std::chrono::steady_clock::time_point startedAt_;
  bool running_ = false;
  bool trace_ = false;
  long frames_ = 0;
  long lastTap_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  std::string report_;

  std::string lastScene_;
  IFScene* scene_ = nullptr;
  std::vector<AutoplayGoal> reached_;
  size_t nextTarget_ = 0;              // index into settings_.targets
  bool goalsDone_ = false;             // the goals are met; the run goes on to settings_.untilScene
  std::optional<AutoplayGoal> inEnd_;  // the ending or bad end the ending scene is telling
  std::map<std::string, int> decisions_;

  // Held between frames while a screen waits for its answer.
  int adTaps_ = 0;                               // frames in a row with an ad over the game
  int answer_ = 0;                               // the answer cell chosen for the question on show
  int item_ = 0;                                 // the item chosen for the item question on show
  std::optional<HouseExplorer::Place> mapPlan_;  // where the map is heading
  std::optional<int> roomPlan_;                  // what the idle room taps next
  size_t triedAtNight_ = 0;                      // curious: answers given before tonight's meeting
};

}  // namespace qm
