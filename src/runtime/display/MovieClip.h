// A container with a timeline: frames from 1, labels, frame scripts and per-frame property tracks
// for its children. Children exist for the clip's whole life; a track only moves, fades and shows
// or hides them. Landing on a frame (by playing or by a goto) applies the tracks, then runs that
// frame's scripts. A playing clip wraps from its last frame to frame 1, so clips that must halt
// carry a "stop" script.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "runtime/library/SymbolDef.h"

namespace rt {

class MovieClip : public Sprite {
 public:
  // A code-built clip with `frames` empty frames.
  explicit MovieClip(int frames = 1);
  // Builds the symbol's children and timeline from the current library. A linked class calls this
  // from its constructor: `SpeakFrame() : MovieClip("SpeakFrame") {}`; its children exist when its
  // constructor body runs. Frame 1's scripts run once construction is complete.
  explicit MovieClip(const std::string& symbolName);
  explicit MovieClip(const SymbolDef& def);
  ~MovieClip() override;

  int currentFrame() const { return current_; }
  int totalFrames() const { return total_; }
  bool isPlaying() const { return playing_; }
  // The label of the nearest labelled frame at or before the current one ("" if none).
  std::string currentLabel() const;
  bool hasLabel(const std::string& label) const { return labels_.count(label) > 0; }
  int frameOfLabel(const std::string& label) const;

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  void gotoAndPlay(int frame);
  void gotoAndPlay(const std::string& frameOrLabel);
  void gotoAndStop(int frame);
  void gotoAndStop(const std::string& frameOrLabel);
  void nextFrame();
  void prevFrame();

  // A frame script written in code; runs after the symbol's own script of that frame.
  void addFrameScript(int frame, std::function<void()> fn);
  void addLabel(const std::string& label, int frame);

  // One tick of playback: called by the runtime for every clip on the stage, parents first.
  void advance();

  const SymbolDef* symbol() const { return symbol_; }
  std::string describe() const override;

  // Runs frame 1's scripts of clips built since the last call (see the constructor).
  static void runPendingFrameOneScripts();

 private:
  struct TrackBinding {
    WeakRef<DisplayObject> child;
    const ChildDef* def;
    Point anchorShift;  // added to the track's x and y for an anchored child
  };

  void buildFromSymbol(const SymbolDef& def);
  int resolveFrame(const std::string& frameOrLabel, const char* op) const;
  void checkFrame(int frame, const char* op) const;
  void moveTo(int frame);
  void landOn(int frame);
  void applyTracks(int frame);
  void runScripts(int frame);
  void execute(const ScriptCommand& cmd, int frame);
  DisplayObject* resolveTarget(const std::string& target) const;
  [[noreturn]] void scriptError(int frame, const ScriptCommand& cmd, const std::string& why) const;

  const SymbolDef* symbol_ = nullptr;
  int total_ = 1;
  int current_ = 1;
  bool playing_ = true;
  bool moved_ = false;  // a goto happened before frame 1's scripts ran: they are skipped
  int scriptDepth_ = 0;
  std::map<std::string, int> labels_;
  std::map<int, std::vector<std::function<void()>>> codeScripts_;
  std::vector<TrackBinding> tracks_;
};

}  // namespace rt
