// The list of addresses that may open inside a banner, downloaded once per run from the maker's
// server (retried every 15 s until one reply) and kept in its own store "ng_ad_string" (key
// ngArray). Without a server host nothing is requested and the list stays as stored.
#pragma once

#include <string>
#include <vector>

#include "runtime/net/HttpClient.h"
#include "runtime/system/TimerQueue.h"

namespace qm {

class MyFileObject;

class AD_NG {
 public:
  static constexpr double kTimeoutMs = 10000;
  static constexpr double kRetryMs = 15000;

  // `domain` empty: offline. `store` null: the list lives only in memory (tests).
  AD_NG(std::string domain, MyFileObject* store);
  ~AD_NG();
  AD_NG(const AD_NG&) = delete;
  AD_NG& operator=(const AD_NG&) = delete;

  const std::vector<std::string>& get_ng_list() const { return list_; }
  // Replies seen and requests made (tests).
  int requests() const { return requests_; }
  bool done() const { return done_; }

 private:
  void request();
  void replied(const rt::HttpResponse& r);

  std::string domain_;
  MyFileObject* store_;
  std::vector<std::string> list_;
  rt::HttpRequestId pending_ = 0;
  rt::TimerId retry_ = 0;
  int requests_ = 0;
  bool done_ = false;
};

}  // namespace qm
