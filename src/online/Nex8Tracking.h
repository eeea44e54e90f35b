// The first-launch tracking report (iOS only): asks the maker's server for the tracking service's
// key, at most three times a launch (3 s time-out each, retries on a 3 s rhythm), and reports the
// first opening through the tracking bridge when a key comes. Done or abandoned for good once
// `isNotified` is 1 in its own store "nex8_tracking_string".
#pragma once

#include <memory>
#include <string>

#include "runtime/net/HttpClient.h"
#include "runtime/system/TimerQueue.h"

namespace qm {

class MyFileObject;

// The tracking bridge "ane.kestovar.tracking.TrackingANE".
class TrackingANE {
 public:
  static constexpr const char* ID = "ane.kestovar.tracking.TrackingANE";
  explicit TrackingANE(const std::string& sdkkey);
  bool sendOpenApp();
  void endSession();
  bool enabled() const { return enabled_; }
  static int created;  // instances made in this process (tests)

 private:
  bool enabled_ = false;
};

class Nex8Tracking {
 public:
  static constexpr int MAX_REQUEST_REPEAT = 3;
  static constexpr double kTimeoutMs = 3000;

  // `store` is the report's own store (null: MyFileObject::getLocal("nex8_tracking_string")).
  Nex8Tracking(int appID, std::string domain, MyFileObject* store = nullptr);
  ~Nex8Tracking();
  Nex8Tracking(const Nex8Tracking&) = delete;
  Nex8Tracking& operator=(const Nex8Tracking&) = delete;

  int requestCount() const { return count_; }
  bool finished() const { return finished_; }
  // Between a failed attempt and the next.
  bool waiting() const { return !finished_ && request_ == 0 && retry_ != 0; }
  TrackingANE* bridge() const { return bridge_.get(); }

 private:
  void attempt();
  void replied(const rt::HttpResponse& r);
  void failed();
  void finish();

  int appID_;
  std::string domain_;
  MyFileObject* store_;
  int count_ = 0;
  bool finished_ = false;
  rt::HttpRequestId request_ = 0;
  rt::TimerId retry_ = 0;
  std::unique_ptr<TrackingANE> bridge_;
};

}  // namespace qm
