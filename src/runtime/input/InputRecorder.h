// Writes what a player does as an input script (InputScript.h), so that a run seen by hand replays
// headless, with `wait N` frames between steps. Drags have no script form: they become comments and
// are counted, never replayed.
#pragma once

#include <fstream>
#include <functional>
#include <string>

#include "runtime/display/Stage.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Status.h"

namespace rt {

// A tap is `tap PATH` when the path from the current scene leads back to the same object and a
// scripted tap there reaches it, else `tapxy X Y`, written at its release (the moment a click
// happens); keys are `key NAME`, gamepad buttons `pad BUTTON`; losing and regaining the foreground
// `suspend` / `resume SECONDS`; closing `quit`.
class InputRecorder {
 public:
  // `pathRoot` gives where tap paths start (the current scene), or null.
  InputRecorder(Stage& stage, const Clock& clock, std::function<DisplayObject*()> pathRoot);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // Creates (or empties) the script file and starts recording.
  Status open(const std::string& path);
  // The loop calls this after every tick; waits are counted in these.
  void frameDone() { ++frames_; }
  // Writes a last wait for the frames since the last input, so a replay ends on the same frame.
  // Called by the destructor too; false when the file could not be written.
  bool finish();
  int dragsSkipped() const { return drags_; }
  const std::string& path() const { return path_; }

 private:
  void onInput(const Stage::Input& in);
  void onRelease(Point at);
  std::string stablePath(DisplayObject& target) const;
  void write(const std::string& line);

  Stage& stage_;
  const Clock& clock_;
  std::function<DisplayObject*()> pathRoot_;
  std::ofstream out_;
  std::string path_;
  long frames_ = 0, lastFrame_ = 0;
  bool pressed_ = false, finished_ = false, quitWritten_ = false;
  Point pressAt_;
  WeakRef<DisplayObject> pressTarget_;
  double suspendedAtMs_ = -1;
  int drags_ = 0;
  ListenerId deactivate_ = 0, activate_ = 0, exiting_ = 0;
};

}  // namespace rt
