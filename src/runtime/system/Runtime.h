// The frame loop shared by every backend. One tick:
//   1. deliver what arrived between frames (timers, posted input, network and sound notices);
//   2. advance every playing clip on the stage one frame, parents before children;
//   3. dispatch the frame event (the scenes' play_loop);
//   4. render (a hook the backend installs), then delete what was removed during the tick.
// With the frame rate at 0 only step 1 and rendering run.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/system/Clock.h"
#include "runtime/system/TimerQueue.h"

namespace rt {

class HttpClient;

class Runtime {
 public:
  explicit Runtime(Clock& clock, int stageWidth = 640, int stageHeight = 960);
  ~Runtime();

  Stage& stage() { return *stage_; }
  Clock& clock() { return clock_; }
  TimerQueue& timers() { return timers_; }
  TimerId setTimeout(double ms, std::function<void()> fn) {
    return timers_.setTimeout(clock_.nowMs(), ms, std::move(fn));
  }
  TimerId setInterval(double ms, std::function<void()> fn) {
    return timers_.setInterval(clock_.nowMs(), ms, std::move(fn));
  }

  // Queues work for step 1 of the next tick (backends post input and notices here).
  void post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
  void setRenderHook(std::function<void()> hook) { render_ = std::move(hook); }
  // Polled first in step 1 of every tick, for sources that gather notices on other threads (the
  // audio device's end-of-play reports). The id removes it.
  uint64_t addDeliverHook(std::function<void()> hook);
  void removeDeliverHook(uint64_t id);

  // The web client, made on first use and polled in step 1 of every tick. A run that never asks
  // for it opens no connection. install replaces it (tests); the runtime owns what it is given.
  HttpClient& http();
  bool hasHttp() const { return http_ != nullptr; }
  void installHttp(std::unique_ptr<HttpClient> client);

  void tick();
  // Number of the frame being run (or last run): ticks in which clips advanced and the frame event ran.
  uint64_t frameCount() const { return frames_; }

  // The runtime the game runs in; set while one exists.
  static Runtime& current();
  static Runtime* currentOrNull();

 private:
  void deliver();
  static void advanceClips(Sprite& container);

  Clock& clock_;
  std::unique_ptr<Stage> stage_;
  TimerQueue timers_;
  std::vector<std::function<void()>> posted_;
  std::function<void()> render_;
  std::vector<std::pair<uint64_t, std::shared_ptr<std::function<void()>>>> deliverHooks_;
  uint64_t nextHookId_ = 1;
  uint64_t frames_ = 0;
  std::unique_ptr<HttpClient> http_;
  Runtime* previous_;
};

}  // namespace rt
