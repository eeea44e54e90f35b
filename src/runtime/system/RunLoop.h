// The one run loop of the program, over a back end (Backend.h): between frames the back end delivers
// what arrived, the input script plays its next steps, then the runtime ticks. It knows nothing of
// windows, clocks or the game; when it ends is in run()'s comment.
#pragma once

#include <functional>
#include <string>

#include "runtime/display/Errors.h"
#include "runtime/input/InputRecorder.h"
#include "runtime/input/InputScript.h"
#include "runtime/system/Backend.h"
#include "runtime/system/FrameReport.h"
#include "runtime/system/Runtime.h"

namespace rt {

class RunLoop {
 public:
  // What scripts need to know of the game in the loop.
  class Game {
   public:
    virtual ~Game() = default;
    // Where tap paths start (the current scene), or null.
    virtual DisplayObject* pathRoot() = 0;
    // Name of the current, started scene ("" while a change is in progress).
    virtual std::string currentSceneName() = 0;
  };

  struct Settings {
    long frames = -1;                   // end after this many ticks; -1: no limit
    InputScript* script = nullptr;      // played from its first command
    InputRecorder* recorder = nullptr;  // told of every tick
    // Plays by itself between frames, as a script does (the autoplay): Finished ends the run with
    // status 0, Failed with status 1 (the driver tells why).
    std::function<InputScript::Step(Stage&)> driver;
    std::string screenshot;  // the last frame as PNG when the loop ends
    // When set, a programming error thrown by a frame or by input is handed here and the loop goes
    // on (a viewer shows it over the symbol); when not, it propagates out of run().
    std::function<void(const ProgrammingError&)> onFault;
    // Told of each frame's work, from the end of the wait for its turn to the end of tickDone.
    FrameReport* report = nullptr;
    // Runs after each tick, outside the measured work (what the report learns of the game).
    std::function<void()> afterTick;
  };

  RunLoop(Runtime& runtime, Backend& backend, Game& game) : runtime_(runtime), backend_(backend), game_(game) {}

  // Runs until the game asks to exit, the player closes the window, the frame limit is reached, a
  // script step fails or (headless) the script is over; a window stays open after its script.
  // Returns the exit status: the game's own, 0 at a frame limit or the end of a script, 1 with
  // error() set when a script step or the screenshot failed.
  int run(const Settings& settings);
  const std::string& error() const { return error_; }
  long ticks() const { return ticks_; }

  // Renders the stage at its logical size into a PNG file.
  Status shot(const std::string& path);

 private:
  class ScriptHost;
  int finish(const Settings& settings, int status);
  // Runs fn, handing a programming error to settings.onFault when there is one (then true: go on).
  static bool guarded(const Settings& settings, const std::function<bool()>& fn);

  Runtime& runtime_;
  Backend& backend_;
  Game& game_;
  std::string error_;
  long ticks_ = 0;
};

}  // namespace rt
