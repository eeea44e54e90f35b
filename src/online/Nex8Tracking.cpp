/*
 * Runs a retry loop that starts in the constructor: attempt sends a request, replied takes the
 * answer, and failed starts a repeating timer that calls attempt again until finish stops it.
 * finish also stores the flag that keeps a later launch from asking, both after a good reply and
 * when the attempts run out. A usable key then creates the bridge, which initialises, reports the
 * opening and ends the session in that order. The callbacks capture this object, so the destructor
 * cancels the request and the timer.
 */
#include "online/Nex8Tracking.h"

#include "runtime/system/DebugLog.h"
#include "runtime/system/NativeBridge.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"
#include "store/MyFileObject.h"
#include "util/MyUtil.h"

namespace qm {

namespace {
bool isIOS() { return rt::Platform::current().deviceFacts().maker.find("iOS") != std::string::npos; }
}  // namespace

int TrackingANE::created = 0;

TrackingANE::TrackingANE(const std::string& sdkkey) {
  // Counted before the early return, so instances that stay disabled are included.
  ++created;
  if (!isIOS() || sdkkey.empty()) return;
  auto answer = rt::NativeBridges::call(ID, "initTracking", {sdkkey});
  auto* b = answer ? std::get_if<bool>(&*answer) : nullptr;
  enabled_ = b && *b;
}

bool TrackingANE::sendOpenApp() {
  if (!enabled_) return false;
  return rt::NativeBridges::call(ID, "sendOpenedApp", {}).has_value();
}

void TrackingANE::endSession() {
  if (enabled_) rt::NativeBridges::call(ID, "endSession", {});
}

Nex8Tracking::Nex8Tracking(int appID, std::string domain, MyFileObject* store)
    : appID_(appID),
      domain_(std::move(domain)),
      store_(store ? store : &MyFileObject::getLocal("nex8_tracking_string")) {
  // This path writes nothing to the store, so a launch without a domain does not use up the
  // report.
  if (!isIOS() || domain_.empty() || store_->data.intOf("isNotified") == 1) {
    finished_ = true;
    return;
  }
  if (!store_->data.contains("isNotified")) {
    store_->data.set("isNotified", Value(0));
    store_->flush();
  }
  attempt();
}

Nex8Tracking::~Nex8Tracking() {
  if (rt::Runtime* r = rt::Runtime::currentOrNull()) {
    if (request_) r->http().cancel(request_);
    if (retry_) r->timers().cancel(retry_);
  }
}

void Nex8Tracking::finish() {
  finished_ = true;
  store_->data.set("isNotified", Value(1));
  store_->flush();
  rt::Runtime& r = rt::Runtime::current();
  if (request_) r.http().cancel(request_), request_ = 0;
  if (retry_) r.timers().cancel(retry_), retry_ = 0;
}

void Nex8Tracking::attempt() {
  ++count_;
  // Calls 1 to 3 send a request; the fourth, on the tick after the third failure, only finishes.
  if (count_ > MAX_REQUEST_REPEAT || store_->data.intOf("isNotified") == 1) {
    finish();
    return;
  }
  std::string url = MyUtil::siteAddress(domain_) + "/api_v1/check_tra_ver2.php?app_id=" + std::to_string(appID_) +
                    "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  request_ = rt::Runtime::current().http().get({url, kTimeoutMs, 64 * 1024},
                                               [this](const rt::HttpResponse& r) { replied(r); });
}

void Nex8Tracking::replied(const rt::HttpResponse& r) {
  // The timer skips its ticks while request_ is set, so it must be zero before a retry can start.
  request_ = 0;
  if (!r.ok()) {
    failed();
    return;
  }
  // Finishing comes before the key is looked at, so an empty or "0" reply also ends the report for
  // good.
  finish();
  std::string key = MyUtil::trim(r.body);
  if (key.empty() || key == "0") return;
  bridge_ = std::make_unique<TrackingANE>(key);
  if (bridge_->sendOpenApp()) bridge_->endSession();
}

// The next attempt comes on the next tick of one repeating 3 s timer, started at the first failure.
void Nex8Tracking::failed() {
  if (finished_) return;
  // Later failures reuse the running timer; a second one would break the rhythm.
  if (!retry_)
    retry_ = rt::Runtime::current().setInterval(kTimeoutMs, [this] {
      if (!request_ && !finished_) attempt();
    });
}

}  // namespace qm
