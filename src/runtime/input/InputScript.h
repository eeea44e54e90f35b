// Scripted input for headless runs, window replays and end-to-end tests: one command a line, played
// through the same pointer and key path a player's input takes. Blank lines and lines starting
// with '#' are ignored.
//   wait N                  let N frames pass
//   tap PATH                press and release on a point of the object at PATH (from the current
//                           scene) where a touch really reaches it; fails when there is none
//   tapxy X Y               press and release at stage coordinates
//   wheel DY [X Y]          a mouse-wheel turn of DY notches (positive: away from the user, toward
//                           the start of a list) at stage coordinates, else where the pointer is
//   key NAME                a key press (Space, Enter, Escape, 1, A, Shift+Tab, … as KeyNames.h lists)
//   release NAME            a held key let go (Ctrl: while held, the talk skips lines read before)
//   pad BUTTON              a gamepad button (a, b, start, up, down, left, right, lb, rb)
//   until SCENE [MAXFRAMES] wait until SCENE is the current, started scene (default 2400 frames)
//   shot FILE.png           write the current frame
//   suspend                 the application goes to the background
//   resume SECONDS          it comes back after SECONDS of wall-clock time
//   quit                    close the application as a player would
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/system/Status.h"

namespace rt {

class InputScript {
 public:
  // What the script needs from the program that runs it.
  class Host {
   public:
    virtual ~Host() = default;
    // Where tap paths start (the current scene), or null.
    virtual DisplayObject* pathRoot() = 0;
    // Name of the current started scene ("" while a change is in progress).
    virtual std::string currentSceneName() = 0;
    virtual Status shot(const std::string& path) = 0;
    virtual void suspend() = 0;
    virtual void resume(double seconds) = 0;
    virtual void quit() = 0;
  };

  struct Command {
    enum class Kind { Wait, Tap, TapXY, Wheel, Key, Release, Pad, Until, Shot, Suspend, Resume, Quit };
    Kind kind = Kind::Wait;
    std::string arg;
    double x = 0, y = 0;
    double deltaY = 0;
    bool at = false;  // a wheel with its own place
    long frames = 0;
    int line = 0;
    std::string text;
  };

  static constexpr long kDefaultUntilFrames = 2400;
  // A script is typed by hand or recorded: a megabyte is far beyond either.
  static constexpr size_t kMaxFileBytes = size_t(1) << 20;
  // Ten years away: longer than any absence the game tells apart, short enough for the clock's sums.
  static constexpr double kMaxResumeSeconds = 10.0 * 366 * 24 * 3600;

  Status parse(const std::string& text, const std::string& name);
  Status load(const std::string& path);
  const std::vector<Command>& commands() const { return commands_; }

  enum class Step { Continue, Finished, Failed };
  // Runs, between two frames, every command that does not need frames to pass.
  Step beforeFrame(Stage& stage, Host& host);
  const std::string& error() const { return error_; }

 private:
  Step fail(const Command& c, const std::string& why);

  std::string name_;
  std::vector<Command> commands_;
  size_t next_ = 0;
  long waitLeft_ = -1;  // frames left for the running wait/until
  bool waiting_ = false;
  std::string error_;
};

}  // namespace rt
