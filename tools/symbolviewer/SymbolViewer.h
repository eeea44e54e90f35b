// The symbol viewer: one symbol alone on a stage, stepped, jumped label to label, played, rebuilt when
// its files change (a failed build keeps the last good one, with the message over it), and what is
// under the pointer named as a `tap` path. It draws its own overlay but owns no window or loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "RecordingHost.h"
#include "SourceWatch.h"
#include "SymbolBuild.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace qm {

class SymbolViewer {
 public:
  // How often the files are looked at while the viewer runs (frames).
  static constexpr int kPollFrames = 12;

  SymbolViewer(rt::Stage& stage, SymbolSources sources, std::string symbol);
  ~SymbolViewer();
  SymbolViewer(const SymbolViewer&) = delete;
  SymbolViewer& operator=(const SymbolViewer&) = delete;

  // Per frame: every kPollFrames frames look for edits and rebuild, then refresh the overlay.
  void onFrame();
  // Rebuilds now. On failure the last good build stays and error() says why. True when rebuilt.
  bool reload();
  // A key by its name ("Right", "Space", …); false when the viewer has no use for it.
  bool onKey(const std::string& key);
  // A fault while the symbol plays (a script that fails): the symbol stops and the message shows.
  void fault(const std::string& message);

  void step(int frames);        // forward (> 0) or back, stopping the symbol
  void toLabel(int direction);  // the next (> 0) or previous labelled frame
  void toFrame(int frame);
  void togglePlay();

  // Null until a build has succeeded.
  rt::MovieClip* shown() const { return host_ ? &host_->viewed() : nullptr; }
  int goodBuilds() const { return goodBuilds_; }
  const std::string& error() const { return error_; }
  // The overlay's lines, as shown.
  std::string statusLine() const;
  std::string pickLine() const;
  std::string callLine() const;
  const rt::TextField& errorField() const { return *errorText_; }

 private:
  void buildOverlay();
  void refreshOverlay();
  void place();
  template <class Fn>
  void guarded(Fn&& fn);

  rt::Stage& stage_;
  SymbolSources sources_;
  std::string symbol_;
  SourceWatch watch_;
  std::unique_ptr<SymbolBuild> build_;
  RecordingHost* host_ = nullptr;  // on the stage, under the overlay
  int goodBuilds_ = 0;
  int framesToPoll_ = kPollFrames;
  std::string error_;
  bool pointerSeen_ = false;
  bool overlayShown_ = true;
  std::vector<rt::ListenerId> pointerListeners_;

  rt::Sprite* overlay_ = nullptr;
  rt::TextField* statusText_ = nullptr;
  rt::TextField* pickText_ = nullptr;
  rt::TextField* callText_ = nullptr;
  rt::Sprite* errorPanel_ = nullptr;
  rt::TextField* errorText_ = nullptr;
};

}  // namespace qm
