/*
 * Takes the stored list first, so there is something to answer with, then asks the server for a
 * newer one if there is a host. A failed reply sets up one repeating timer that asks again; the
 * first good reply ends it and, unless its body is blank, replaces the list in memory and in the
 * store.
 */
#include "ads/AD_NG.h"

#include "runtime/system/Runtime.h"
#include "store/MyFileObject.h"
#include "util/MyUtil.h"

namespace qm {

AD_NG::AD_NG(std::string domain, MyFileObject* store) : domain_(std::move(domain)), store_(store) {
  if (store_) {
    if (const Value* v = store_->data.find("ngArray"); v && v->kind() == Value::Kind::TextList) list_ = v->asTextList();
  }
  if (!domain_.empty()) request();
}

AD_NG::~AD_NG() {
  if (rt::Runtime* r = rt::Runtime::currentOrNull()) {
    if (pending_) r->http().cancel(pending_);
    if (retry_) r->timers().cancel(retry_);
  }
}

void AD_NG::request() {
  ++requests_;
  std::string url =
      MyUtil::siteAddress(domain_) + "/api_v1/ad_ng_list.php?xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
  // A non-zero pending_ marks a request in flight: the retry timer then skips its turn, and the
  // destructor cancels it because the callback holds this.
  pending_ = rt::Runtime::current().http().get({url, kTimeoutMs, rt::HttpRequest{}.maxBytes, 5},
                                               [this](const rt::HttpResponse& r) { replied(r); });
}

void AD_NG::replied(const rt::HttpResponse& r) {
  pending_ = 0;
  if (!r.ok()) {
    // Repeated every 15 seconds until one succeeds.
    if (!retry_)
      retry_ = rt::Runtime::current().setInterval(kRetryMs, [this] {
        if (!pending_ && !done_) request();
      });
    return;
  }
  done_ = true;
  if (retry_) rt::Runtime::current().timers().cancel(retry_), retry_ = 0;
  if (MyUtil::trim(r.body).empty()) return;
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t at = r.body.find("\r\n", start);
    // A body "a\r\nb\r\n" gives "a", "b" and ""; Ad::aboutToOpen skips the empty entry.
    lines.push_back(r.body.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + 2;
  }
  list_ = std::move(lines);
  if (store_) {
    store_->data.set("ngArray", Value(TextList(list_)));
    store_->flush();
  }
}

}  // namespace qm
