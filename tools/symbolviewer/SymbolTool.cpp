/*
 * Turns one set of tool settings into either a PNG contact sheet or a running viewer, and reports
 * the outcome as an exit status. The sheet path builds the symbol once, picks frames, renders and
 * writes, stopping at the first failure. The viewer path chooses a headless or window back end and
 * hands it to one shared function, which connects stage, viewer and run loop. Failures go through
 * one helper that prints a line and returns the status.
 */
#include "SymbolTool.h"

#include <iostream>

#include "ContactSheet.h"
#include "FrameSelection.h"
#include "SymbolViewer.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Event.h"
#include "runtime/headless/HeadlessBackend.h"
#include "runtime/input/InputScript.h"
#include "runtime/sdl/SdlBackend.h"
#include "runtime/system/Platform.h"
#include "runtime/system/RunLoop.h"
#include "runtime/system/Runtime.h"

namespace qm {

namespace {

// Returns the status so a caller can report and leave in one statement; 1 is the default, and 2
// marks a command line that cannot be run.
int fail(const std::string& line, int status = 1) {
  std::cerr << "quillmere-workbench: " << line << "\n";
  return status;
}

int writeSheet(const SymbolToolSettings& s) {
  std::string error;
  std::unique_ptr<SymbolBuild> build = SymbolBuild::load(s.sources, s.symbol, error);
  if (!build) return fail(error);
  std::vector<SheetFrame> frames;
  // The labels setting wins over a frame list; with neither, every frame is drawn.
  if (s.labels) {
    frames = FrameSelection::labelled(build->definition());
    if (frames.empty()) return fail(s.symbol + " has no labels");
  } else if (!s.frames.empty()) {
    if (rt::Status st = FrameSelection::parse(s.frames, build->definition(), frames); !st) return fail(st.message());
  } else {
    frames = FrameSelection::all(build->definition());
  }
  rt::Framebuffer sheet;
  std::vector<SheetCell> cells;
  if (rt::Status st = ContactSheet::render(*build, frames, sheet, cells); !st) return fail(st.message());
  if (rt::Status st = sheet.writePng(s.sheet); !st) return fail(st.message());
  std::cout << s.sheet << ": " << cells.size() << (cells.size() == 1 ? " frame" : " frames") << " of " << s.symbol
            << "\n";
  return 0;
}

// Keys and frames reach the viewer; Escape closes it.
struct Wiring {
  // The listeners hold the viewer by reference, so a Wiring must be destroyed before its viewer
  // and while the stage still exists.
  rt::Stage& stage;
  rt::ListenerId frame, key;
  Wiring(rt::Stage& st, SymbolViewer& viewer) : stage(st) {
    frame = stage.addFrameListener([&viewer] { viewer.onFrame(); });
    key = stage.addEventListener(rt::KeyboardEvent::KEY_DOWN, [&viewer](rt::Event& e) {
      const std::string& k = static_cast<rt::KeyboardEvent&>(e).key;
      if (k == "Escape")
        rt::Platform::current().requestExit(0);
      else
        viewer.onKey(k);
    });
  }
  ~Wiring() {
    stage.removeFrameListener(frame);
    stage.removeEventListener(key);
  }
};

// What scripts see of the viewer: the shown symbol is the "scene".
class ShownSymbol : public rt::RunLoop::Game {
 public:
  ShownSymbol(SymbolViewer& viewer, const std::string& symbol) : viewer_(viewer), symbol_(symbol) {}
  // Asks the viewer on each call instead of keeping a pointer, because the shown instance does not
  // exist before the first good build.
  rt::DisplayObject* pathRoot() override { return viewer_.shown(); }
  std::string currentSceneName() override { return symbol_; }

 private:
  SymbolViewer& viewer_;
  std::string symbol_;
};

// The same loop on either back end. A programming error while the symbol plays stops it and shows
// the message; the viewer goes on.
int view(const SymbolToolSettings& s, rt::Backend& backend) {
  rt::InputScript script;
  if (!s.inputScript.empty())
    if (rt::Status st = script.load(s.inputScript); !st) return fail(st.message());
  rt::Runtime runtime(backend.clock());
  SymbolViewer viewer(runtime.stage(), s.sources, s.symbol);
  // Declared after the runtime and viewer, so it is destroyed first and its listeners are gone
  // before either of them.
  Wiring wiring(runtime.stage(), viewer);
  ShownSymbol shown(viewer, s.symbol);
  rt::RunLoop loop(runtime, backend, shown);
  rt::RunLoop::Settings run;
  run.frames = s.headlessFrames;
  run.script = s.inputScript.empty() ? nullptr : &script;
  run.screenshot = s.screenshot;
  run.onFault = [&viewer](const rt::ProgrammingError& e) { viewer.fault(e.what()); };
  int status = loop.run(run);
  if (!loop.error().empty()) return fail(loop.error());
  // A headless run that never got a good build fails even if the loop ended normally; in a window
  // the message is on screen instead.
  if (s.headless && viewer.goodBuilds() == 0) return fail(viewer.error());
  return status;
}

int runHeadless(const SymbolToolSettings& s) {
  // A headless run has no user to press Escape, so it must be given a length or a script. The
  // default of -1 frames with no script is refused, while 0 frames is accepted.
  if (s.inputScript.empty() && s.headlessFrames < 0) return fail("--headless needs --frames N or --input SCRIPT", 2);
  rt::HeadlessBackend backend;
  return view(s, backend);
}

int runWindowed(const SymbolToolSettings& s) {
  std::string error;
  rt::SdlWindow::Config config;
  config.title = "Quillmere symbol viewer: " + s.symbol;
  config.scale = s.scale;
  config.fullscreen = s.fullscreen;
  std::unique_ptr<rt::SdlBackend> backend = rt::SdlBackend::open(config, 640, 960, error);
  if (!backend) return fail(error + " (--sheet FILE.png draws frames without a window)");
  return view(s, *backend);
}

}  // namespace

int runSymbolTool(const SymbolToolSettings& s) {
  // A sheet path takes precedence, so the headless and window settings are then ignored.
  if (!s.sheet.empty()) return writeSheet(s);
  return s.headless ? runHeadless(s) : runWindowed(s);
}

}  // namespace qm
