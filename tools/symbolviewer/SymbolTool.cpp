#include "SymbolTool.h"

#include <iostream>

#include "ContactSheet.h"
#include "FrameSelection.h"
#include "SymbolViewer.h"
#include "runtime/display/Errors.h"
#include "runtime/display/Event.h"
#include "runtime/headless/InputScript.h"
#include "runtime/render/Renderer.h"
#include "runtime/sdl/SdlPlatform.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"

namespace qm {

namespace {

int fail(const std::string& line, int status = 1) {
  std::cerr << "quillmere-workbench: " << line << "\n";
  return status;
}

int writeSheet(const SymbolToolSettings& s) {
  std::string error;
  std::unique_ptr<SymbolBuild> build = SymbolBuild::load(s.sources, s.symbol, error);
  if (!build) return fail(error);
  std::vector<SheetFrame> frames;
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

class ScriptHost : public rt::InputScript::Host {
 public:
  ScriptHost(rt::Stage& stage, SymbolViewer& viewer, const std::string& symbol)
      : stage_(stage), viewer_(viewer), symbol_(symbol) {}
  rt::DisplayObject* pathRoot() override { return viewer_.shown(); }
  std::string currentSceneName() override { return symbol_; }
  rt::Status shot(const std::string& path) override {
    rt::Framebuffer frame(stage_.stageWidth(), stage_.stageHeight());
    renderer_.render(stage_, frame, {});
    return frame.writePng(path);
  }
  void suspend() override {}
  void resume(double) override {}
  void quit() override { rt::Platform::current().requestExit(0); }

 private:
  rt::Stage& stage_;
  SymbolViewer& viewer_;
  std::string symbol_;
  rt::Renderer renderer_;
};

int runHeadless(const SymbolToolSettings& s) {
  rt::InputScript script;
  bool scripted = !s.inputScript.empty();
  if (scripted)
    if (rt::Status st = script.load(s.inputScript); !st) return fail(st.message());
  if (!scripted && s.headlessFrames < 0) return fail("--headless needs --frames N or --input SCRIPT", 2);
  rt::VirtualClock clock;
  rt::Runtime runtime(clock);
  SymbolViewer viewer(runtime.stage(), s.sources, s.symbol);
  Wiring wiring(runtime.stage(), viewer);
  ScriptHost host(runtime.stage(), viewer, s.symbol);
  rt::Platform& platform = rt::Platform::current();
  for (long f = 0; s.headlessFrames < 0 || f < s.headlessFrames; ++f) {
    if (scripted) {
      rt::InputScript::Step step = script.beforeFrame(runtime.stage(), host);
      if (step == rt::InputScript::Step::Failed) return fail(script.error());
      if (step == rt::InputScript::Step::Finished) break;
    }
    try {
      runtime.tick();
    } catch (const rt::ProgrammingError& e) {
      viewer.fault(e.what());
    }
    clock.advanceMs(1000.0 / 24.0);
    if (platform.exitRequested()) break;
  }
  if (!s.screenshot.empty())
    if (rt::Status st = host.shot(s.screenshot); !st) return fail(st.message());
  if (viewer.goodBuilds() == 0) return fail(viewer.error());
  return 0;
}

int runWindowed(const SymbolToolSettings& s) {
  std::string error;
  rt::SdlWindow::Config config;
  config.title = "Quillmere symbol viewer: " + s.symbol;
  config.scale = s.scale;
  config.fullscreen = s.fullscreen;
  std::unique_ptr<rt::SdlWindow> window = rt::SdlWindow::open(config, 640, 960, error);
  if (!window) return fail(error + " (--sheet FILE.png draws frames without a window)");
  rt::SdlPlatform platform(*window);
  rt::Platform::install(&platform);
  struct Uninstall {
    ~Uninstall() { rt::Platform::install(nullptr); }
  } uninstall;
  rt::SystemClock clock;
  rt::Runtime runtime(clock);
  SymbolViewer viewer(runtime.stage(), s.sources, s.symbol);
  Wiring wiring(runtime.stage(), viewer);
  rt::Renderer renderer;
  auto paint = [&](rt::Framebuffer& frame, const rt::Matrix& toPixels, bool whole,
                   std::vector<rt::PixelRect>& changed) {
    if (whole) renderer.invalidate();
    renderer.renderChanges(runtime.stage(), frame, toPixels, changed);
  };
  // A script that fails while the symbol plays stops it and shows the message; the window stays.
  while (true) {
    try {
      return window->run(runtime, paint);
    } catch (const rt::ProgrammingError& e) {
      viewer.fault(e.what());
    }
  }
}

}  // namespace

int runSymbolTool(const SymbolToolSettings& s) {
  if (!s.sheet.empty()) return writeSheet(s);
  return s.headless ? runHeadless(s) : runWindowed(s);
}

}  // namespace qm
