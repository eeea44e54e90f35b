// What the fuzz targets share: a web client that answers every request with the fuzzer's bytes at
// the next poll (so replies reach the code exactly as the network would hand them over), and a
// runtime on a virtual clock to tick.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/headless/VirtualClock.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/Runtime.h"

namespace qm::fuzz {

class ReplyHttp : public rt::HttpClient {
 public:
  explicit ReplyHttp(std::string body, long status = 200) : body_(std::move(body)), status_(status) {}
  rt::HttpRequestId get(const rt::HttpRequest& request, rt::HttpCallback done) override {
    rt::HttpRequestId id = next_++;
    rt::HttpResponse r;
    r.url = r.finalUrl = request.url;
    if (!rt::isHttpAddress(request.url)) {
      r.error = "refused";
    } else if (body_.size() > request.maxBytes) {
      r.error = "body over the cap";
    } else {
      r.status = status_;
      r.body = body_;
    }
    waiting_[id] = {std::move(r), std::move(done)};
    return id;
  }
  void cancel(rt::HttpRequestId id) override { waiting_.erase(id); }
  size_t pending() const override { return waiting_.size(); }
  void poll() override {
    auto now = std::move(waiting_);
    waiting_.clear();
    for (auto& [id, w] : now)
      if (w.second) w.second(w.first);
  }

 private:
  std::string body_;
  long status_;
  std::map<rt::HttpRequestId, std::pair<rt::HttpResponse, rt::HttpCallback>> waiting_;
  rt::HttpRequestId next_ = 1;
};

struct World {
  explicit World(std::string reply) { runtime.installHttp(std::make_unique<ReplyHttp>(std::move(reply))); }
  void tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      runtime.tick();
      clock.advanceMs(1000.0 / 24);
    }
  }
  // Ticks until `done`, giving worker threads real time between ticks; false after `realMs`.
  bool tickUntil(const std::function<bool()>& done, double realMs) {
    auto start = std::chrono::steady_clock::now();
    while (!done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::duration<double, std::milli>(realMs)) return false;
      tick();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
  }
  rt::VirtualClock clock;
  rt::Runtime runtime{clock};
};

// A broken promise of the code under test: the fuzzer records the input as a crash.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "fuzz target: %s\n", what);
  std::abort();
}

}  // namespace qm::fuzz
