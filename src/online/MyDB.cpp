/*
 * Sends one GET to the app's install script and marks the store on success, with request_ blocking
 * a second report while one runs.
 */
#include "online/MyDB.h"

#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"
#include "store/MyFileObject.h"
#include "util/MyUtil.h"

namespace qm {

MyDB::~MyDB() {
  if (request_)
    if (rt::Runtime* r = rt::Runtime::currentOrNull()) r->http().cancel(request_);
}

void MyDB::_install(const std::string& domain, const std::string& appName, MyFileObject& so, int os) {
  if (domain.empty() || request_) return;
  std::string url = MyUtil::siteAddress(domain) + "/install/" + appName +
                    "_install.php?ram=" + std::to_string(MyUtil::xGetRandom(1, 99999)) + "&os=" + std::to_string(os);
  // The callback holds `so` by reference, so the store must live until the reply comes or this
  // object's destructor cancels the request.
  request_ = rt::Runtime::current().http().get({url, kTimeoutMs}, [this, &so](const rt::HttpResponse& r) {
    // Cleared before the status check, so a failed reply also permits another call.
    request_ = 0;
    // Only a reply the server accepted confirms the install; an error page is tried again next launch.
    if (!r.ok()) {
      rt::DebugLog::write("install report: not confirmed: " + (r.error.empty() ? std::to_string(r.status) : r.error));
      return;
    }
    so.data.set("install", Value(1));
    so.flush();
  });
}

}  // namespace qm
