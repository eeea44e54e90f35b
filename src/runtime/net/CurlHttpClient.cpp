// The libcurl multi-interface client: every transfer runs inside poll(), which calls
// curl_multi_perform once and never waits on a socket. libcurl is loaded with the first client.

#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <vector>

#include "runtime/net/CurlLibrary.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/DebugLog.h"

namespace rt {

namespace {

// Atomic, so httpSocketsOpened() can read the count from any thread while a transfer opens a
// socket.
std::atomic<uint64_t> g_sockets{0};

// Takes the place of libcurl's own socket call so that each call can be counted; libcurl uses the
// descriptor returned here for the connection.
curl_socket_t openSocket(void*, curlsocktype, struct curl_sockaddr* addr) {
  ++g_sockets;
  return socket(addr->family, addr->socktype, addr->protocol);
}

struct Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  HttpRequest request;
  HttpResponse response;
  HttpCallback done;
  bool overCap = false;
  bool cancelled = false;  // cancelled after it ended, by an earlier callback of the same poll
  std::string leg;         // the address this leg asks for (the request's own, then each redirect's)
  long redirects = 0;
  std::chrono::steady_clock::time_point deadline;  // of the whole request, redirects included
};

struct Origin {
  std::string scheme, host, port;
  bool ok = false;
};

// Scheme, host and port (the scheme's default when none is written) of an address.
Origin originOf(const CurlLibrary& curl, const std::string& url) {
  Origin o;
  CURLU* u = curl.url();
  if (curl.url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl.url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl.url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl.url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK) {
      o.scheme = scheme;
      o.host = host;
      o.port = port;
      for (char& c : o.scheme) c = char(std::tolower(static_cast<unsigned char>(c)));
      for (char& c : o.host) c = char(std::tolower(static_cast<unsigned char>(c)));
      o.ok = true;
    }
    curl.free(scheme);
    curl.free(host);
    curl.free(port);
  }
  curl.url_cleanup(u);
  return o;
}

}  // namespace

std::string redirectProblem(const std::string& from, const std::string& to) {
  std::string unavailable;
  const CurlLibrary* curl = CurlLibrary::get(unavailable);
  if (!curl) return "redirect not checked: " + unavailable;
  Origin a = originOf(*curl, from), b = originOf(*curl, to);
  if (!a.ok || !b.ok || !isHttpAddress(to)) return "redirect to an address that is not http or https: " + to;
  if (a.scheme == "https" && b.scheme != "https") return "redirect from https to http refused: " + to;
  if (a.host != b.host || a.port != b.port) return "redirect off " + a.host + ":" + a.port + " refused: " + to;
  return "";
}

namespace {

size_t writeBody(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  // A body of exactly maxBytes passes. With a cap of 10 and 8 bytes held, a chunk of 3 makes 11
  // and stops the transfer. The flag lets finish() tell this stop from other write errors.
  if (t->response.body.size() + bytes > t->request.maxBytes) {
    t->overCap = true;
    return 0;  // ends the transfer with a write error
  }
  t->response.body.append(data, bytes);
  return bytes;
}

class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient() : curl_(CurlLibrary::get(unavailable_)) {
    if (curl_) multi_ = curl_->multi_init();
  }
  ~CurlHttpClient() override {
    if (!curl_) return;
    for (auto& [id, t] : transfers_) {
      curl_->multi_remove_handle(multi_, t->easy);
      curl_->easy_cleanup(t->easy);
    }
    curl_->multi_cleanup(multi_);
  }

  HttpRequestId get(const HttpRequest& request, HttpCallback done) override {
    auto t = std::make_unique<Transfer>();
    t->id = next_++;
    t->request = request;
    t->response.url = request.url;
    t->done = std::move(done);
    HttpRequestId id = t->id;
    if (!isHttpAddress(request.url)) {
      t->response.error = "refused: not an http or https address: " + request.url;
      refused_.push_back(std::move(t));
      return id;
    }
    if (!curl_) {
      t->response.error = unavailable_;
      DebugLog::write("http: " + request.url + ": " + unavailable_);
      refused_.push_back(std::move(t));
      return id;
    }
    t->deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(int64_t(request.timeoutMs * 1000));
    t->leg = request.url;
    startLeg(*t);
    transfers_[id] = std::move(t);
    return id;
  }

  void cancel(HttpRequestId id) override {
    auto it = transfers_.find(id);
    if (it != transfers_.end()) {
      curl_->multi_remove_handle(multi_, it->second->easy);
      curl_->easy_cleanup(it->second->easy);
      transfers_.erase(it);
    }
    std::erase_if(refused_, [id](const auto& t) { return t->id == id; });
    for (Transfer* t : ending_)
      if (t->id == id) t->cancelled = true;
  }

  // Requests whose callbacks are running in poll() have already left both containers and are not
  // counted.
  size_t pending() const override { return transfers_.size() + refused_.size(); }

  // One leg of a request: curl follows no redirect itself (each is checked here first), accepts
  // no compressed body (a small reply cannot inflate past the cap) and holds headers to its own
  // limit; the leg gets what is left of the request's time.
  void startLeg(Transfer& t) {
    CURL* e = curl_->easy_init();
    t.easy = e;
    long left = long(
        std::chrono::duration_cast<std::chrono::milliseconds>(t.deadline - std::chrono::steady_clock::now()).count());
    left = std::max(1L, left);
    curl_->easy_setopt(e, CURLOPT_URL, t.leg.c_str());
    curl_->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, left);
    curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, left);
    curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.request.maxBytes));
    curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_->easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_->easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, openSocket);
    curl_->easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_->easy_setopt(e, CURLOPT_USERAGENT, "Quillmere");
    curl_->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, nullptr);
    curl_->easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    curl_->multi_add_handle(multi_, e);
  }

  // A 3xx with a Location: the next leg when the redirect stays on the request's host and port,
  // keeps https, and is within the count. False (with the error set) otherwise.
  bool followRedirect(Transfer& t) {
    char* next = nullptr;
    curl_->easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &next);
    if (!next || !*next) return false;
    std::string to = next;
    std::string why = redirectProblem(t.leg, to);
    if (why.empty() && t.redirects >= t.request.maxRedirects)
      why = "more than " + std::to_string(t.request.maxRedirects) + " redirects";
    if (!why.empty()) {
      t.response.error = why;
      return false;
    }
    ++t.redirects;
    curl_->multi_remove_handle(multi_, t.easy);
    curl_->easy_cleanup(t.easy);
    t.easy = nullptr;
    t.leg = to;
    t.response.body.clear();
    t.overCap = false;
    startLeg(t);
    return true;
  }

  void poll() override {
    std::vector<std::unique_ptr<Transfer>> ended = std::move(refused_);
    refused_.clear();
    if (!transfers_.empty()) {
      int running = 0;
      curl_->multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        auto it = transfers_.find(raw->id);
        if (it == transfers_.end()) continue;
        if (msg->data.result == CURLE_OK) {
          long status = 0;
          curl_->easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &status);
          if (status >= 300 && status < 400 && followRedirect(*raw)) continue;
        }
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        finish(*t, msg->data.result);
        curl_->multi_remove_handle(multi_, t->easy);
        curl_->easy_cleanup(t->easy);
        t->easy = nullptr;
        ended.push_back(std::move(t));
      }
    }
    // Callbacks run after curl is done with the handles: they may start or cancel requests, also
    // one that ended in this poll and whose callback has not run yet.
    for (auto& t : ended) ending_.push_back(t.get());
    for (auto& t : ended) {
      if (t->done && !t->cancelled) t->done(t->response);
    }
    ending_.clear();
  }

 private:
  void finish(Transfer& t, CURLcode code) {
    HttpResponse& r = t.response;
    char* final = nullptr;
    curl_->easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &final);
    if (final) r.finalUrl = final;
    curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (!r.error.empty()) {
      // A refused redirect, set by followRedirect.
    } else if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
      r.error = "body over " + std::to_string(t.request.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      r.error = curl_->easy_strerror(code);
    }
    if (!r.error.empty()) {
      r.body.clear();
      DebugLog::write("http: " + r.url + ": " + r.error);
    }
  }

  std::string unavailable_;  // why there is no library, when there is none (set before curl_)
  const CurlLibrary* curl_;
  CURLM* multi_ = nullptr;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::unique_ptr<Transfer>> refused_;
  std::vector<Transfer*> ending_;  // ended in the poll under way, callbacks still to run
  HttpRequestId next_ = 1;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() { return std::make_unique<CurlHttpClient>(); }

uint64_t httpSocketsOpened() { return g_sockets.load(); }

}  // namespace rt
