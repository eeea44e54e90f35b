/*
 * Picks the push environment out of the descriptor text once, at construction, and later sends a
 * device token to the registration script with that environment as a parameter. An empty
 * environment turns both _register and onToken into no-ops. The reply is only logged, and the
 * destructor cancels a request still running because its callback uses this object.
 */
#include "online/GtPushIOS.h"

#include "runtime/system/DebugLog.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"
#include "util/MyUtil.h"

namespace qm {

std::string GtPushIOS::environmentOf(const std::string& descriptor) {
  std::string t;
  // Blanks of every kind go, the full-width space (U+3000) included.
  for (size_t i = 0; i < descriptor.size(); ++i) {
    char c = descriptor[i];
    if (c == '\n' || c == '\r' || c == '\t' || c == ' ') continue;
    // Near the end of the text compare sees fewer than three bytes and does not match. On a match,
    // i += 2 and the loop's ++i together skip the three UTF-8 bytes.
    if (descriptor.compare(i, 3, "\xE3\x80\x80") == 0) {
      i += 2;
      continue;
    }
    t += c;
  }
  // This runs after the blanks are gone, so a commented entry with spaces inside matches too. Left
  // in, it would satisfy the searches below.
  for (const char* commented : {"<!--<string>development</string>-->", "<!--<string>production</string>-->"}) {
    std::string c = commented;
    for (size_t at; (at = t.find(c)) != std::string::npos;) t.erase(at, c.size());
  }
  // Production wins when both entries are present.
  if (t.find("<string>production</string>") != std::string::npos) return "production";
  if (t.find("<string>development</string>") != std::string::npos) return "development";
  return "";
}

GtPushIOS::GtPushIOS(std::string app_id, std::string client_id, std::string domain)
    : app_id_(std::move(app_id)), client_id_(std::move(client_id)), domain_(std::move(domain)) {
  env_ = environmentOf(rt::Platform::current().applicationDescriptor());
  if (env_.empty()) rt::DebugLog::write("ERROR:app.xml");
}

GtPushIOS::~GtPushIOS() {
  if (request_)
    if (rt::Runtime* r = rt::Runtime::currentOrNull()) r->http().cancel(request_);
}

void GtPushIOS::_register() {
  if (env_.empty()) return;
  double now = rt::Runtime::current().clock().nowMs();
  // A refused call leaves lastAttemptMs_ alone, so the 60 seconds count from the last accepted
  // one; -1 means none yet.
  if (lastAttemptMs_ >= 0 && now - lastAttemptMs_ < 60000) {
    rt::DebugLog::write("push: registration asked again within 60 seconds");
    return;
  }
  lastAttemptMs_ = now;
  // No platform this game runs on offers remote notifications yet.
  rt::DebugLog::write("Remote Notifications not supported on this Platform !");
}

void GtPushIOS::onToken(const std::string& token) {
  if (domain_.empty() || env_.empty()) return;
  std::string url = MyUtil::siteAddress(domain_) + "/APN/regist.php?registration_id=" + rt::percentEncode(token) +
                    "&app_id=" + rt::percentEncode(app_id_) + "&client_id=" + rt::percentEncode(client_id_) +
                    "&apn_div=" + env_;
  request_ = rt::Runtime::current().http().get({url, 10000, 64 * 1024}, [this](const rt::HttpResponse& r) {
    request_ = 0;
    rt::DebugLog::write("push registration: " + (r.arrived() ? std::to_string(r.status) + " " + r.body : r.error));
  });
}

}  // namespace qm
