/*
 * Drives the game one tick at a time until something ends the run. A pass waits on the back end,
 * lets the script and then the driver act on the stage, ticks the runtime and reports the work
 * done. Game code may ask to exit at several of these points, so the request is looked at again
 * after them, before further work is begun. Most ways out go through finish(), which may still
 * turn the status into 1; a failed script step returns at once, without a screenshot.
 */
#include "runtime/system/RunLoop.h"

#include "runtime/render/Renderer.h"
#include "runtime/system/Platform.h"

namespace rt {

// The script's view of the loop: the game's scene for paths, the back end for the clock.
class RunLoop::ScriptHost : public InputScript::Host {
 public:
  explicit ScriptHost(RunLoop& loop) : loop_(loop) {}
  DisplayObject* pathRoot() override { return loop_.game_.pathRoot(); }
  std::string currentSceneName() override { return loop_.game_.currentSceneName(); }
  Status shot(const std::string& path) override { return loop_.shot(path); }
  void suspend() override { loop_.runtime_.stage().dispatchLifecycle(Event::DEACTIVATE); }
  void resume(double seconds) override {
    // The time passes before the game is told it is active again, so its handlers already see the
    // later clock.
    loop_.backend_.passWallTime(seconds);
    loop_.runtime_.stage().dispatchLifecycle(Event::ACTIVATE);
  }
  void quit() override { loop_.runtime_.stage().dispatchLifecycle(Event::EXITING); }

 private:
  RunLoop& loop_;
};

Status RunLoop::shot(const std::string& path) {
  Stage& stage = runtime_.stage();
  Framebuffer frame(stage.stageWidth(), stage.stageHeight());
  Renderer renderer;
  renderer.render(stage, frame, {});
  return frame.writePng(path);
}

int RunLoop::finish(const Settings& settings, int status) {
  // A screenshot that cannot be written replaces whatever status the run ended with by 1.
  if (!settings.screenshot.empty())
    if (Status s = shot(settings.screenshot); !s) {
      error_ = s.message();
      return 1;
    }
  return status;
}

bool RunLoop::guarded(const Settings& settings, const std::function<bool()>& fn) {
  if (!settings.onFault) return fn();
  try {
    return fn();
  } catch (const ProgrammingError& e) {
    settings.onFault(e);
    // True even though fn was cut short: a false from the wait would be taken for a closed window
    // and end the run.
    return true;
  }
}

int RunLoop::run(const Settings& settings) {
  Platform& platform = Platform::current();
  ScriptHost host(*this);
  InputScript* script = settings.script;
  auto exitStatus = [&] { return platform.exitRequested() ? platform.exitStatus() : 0; };
  // ticks_ is not reset here, so a second run() on the same loop counts its limit from the ticks
  // already made.
  while (settings.frames < 0 || ticks_ < settings.frames) {
    if (!guarded(settings, [&] { return backend_.waitForTick(runtime_); })) {
      // Closing the window is the exiting event; the game saves and leaves from its handler.
      runtime_.stage().dispatchLifecycle(Event::EXITING);
      return finish(settings, exitStatus());
    }
    if (settings.report) settings.report->beginFrame();
    if (platform.exitRequested()) break;
    if (script) {
      InputScript::Step step = script->beforeFrame(runtime_.stage(), host);
      if (step == InputScript::Step::Failed) {
        error_ = script->error();
        return 1;
      }
      if (step == InputScript::Step::Finished) {
        script = nullptr;
        if (backend_.endsWithScript()) break;
      }
      if (platform.exitRequested()) break;
    }
    if (settings.driver) {
      // Stays Continue when the driver throws and the fault is handed over, so this pass still
      // ticks.
      InputScript::Step step = InputScript::Step::Continue;
      guarded(settings, [&] {
        step = settings.driver(runtime_.stage());
        return true;
      });
      if (step == InputScript::Step::Failed) return finish(settings, 1);
      if (step == InputScript::Step::Finished) return finish(settings, 0);
      if (platform.exitRequested()) break;
    }
    guarded(settings, [&] {
      runtime_.tick();
      return true;
    });
    ++ticks_;
    if (settings.recorder) settings.recorder->frameDone();
    backend_.tickDone(runtime_);
    if (settings.report) settings.report->endFrame();
    if (settings.afterTick) settings.afterTick();
    if (platform.exitRequested()) break;
  }
  return finish(settings, exitStatus());
}

}  // namespace rt
