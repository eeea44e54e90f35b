// One request polled as the run loop would poll it, one poll per 5 ms "frame", until its callback ran
// (at most 20 s): what it answered, how long it took and the longest single poll.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "runtime/net/HttpClient.h"

namespace rt::test {

struct Fetched {
  std::optional<rt::HttpResponse> response;
  double elapsedMs = 0;
  double longestPollMs = 0;
};

inline Fetched fetch(rt::HttpClient& client, const rt::HttpRequest& req) {
  using Clock = std::chrono::steady_clock;
  Fetched run;
  auto start = Clock::now();
  client.get(req, [&](const rt::HttpResponse& r) { run.response = r; });
  while (!run.response && Clock::now() - start < std::chrono::seconds(20)) {
    auto t0 = Clock::now();
    client.poll();
    run.longestPollMs =
        std::max(run.longestPollMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  run.elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return run;
}

}  // namespace rt::test
