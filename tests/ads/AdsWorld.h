// A running game that talks to a development server on loopback, started by the test: frames on
// the virtual clock, with a little real time for the server between them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "../common/GameWorld.h"
#include "ads/AdManager.h"
#include "runtime/net/HttpClient.h"
#include "runtime/web/WebView.h"
#include "tools/devserver/DevServer.h"

namespace qm::test {

// The server starts before the game so that the game's first requests find it.
struct Server {
  explicit Server(const std::function<void(dev::DevServer&)>& setup = {}) {
    if (setup) setup(server);
    server.start(0);
  }
  dev::DevServer server;
};

struct AdsWorld : Server, GameWorld {
  explicit AdsWorld(const std::function<void(dev::DevServer&)>& setup = {})
      : Server(setup), GameWorld({}, "", server.host()) {}
  AdManager& ads() { return *main->adManager; }
  // Frames until `done`, at most 10 s of real time. False when it never happened.
  bool pumpUntil(const std::function<bool()>& done, double realSeconds = 10) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(realSeconds)) return false;
      tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Frames until no request is in flight.
  bool settle() {
    return pumpUntil([&] { return runtime.http().pending() == 0; });
  }
  // Virtual seconds pass, each frame waiting for nothing.
  void seconds(double s) { tick(int(s * 24 + 0.5)); }
};

}  // namespace qm::test
