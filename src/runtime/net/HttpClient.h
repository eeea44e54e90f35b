// Web GET requests for the game: non-blocking, polled once per tick (step 1, with timers), so no
// frame ever waits for the network. Only http and https, a total time-out per request (redirects
// included), a cap on the body and on redirects, which stay on the request's host and port. A request's callback runs
// exactly once between frames unless it is cancelled first. The runtime creates its client on first use: a run that
// never asks opens nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

struct HttpRequest {
  std::string url;
  double timeoutMs = 10000;           // the whole request, connect included
  size_t maxBytes = size_t(1) << 20;  // a body over this ends the request with an error
  long maxRedirects = 5;              // each must stay on the request's host and port, and on https if it began there
};

struct HttpResponse {
  std::string url;       // as asked
  std::string finalUrl;  // after redirects
  long status = 0;       // HTTP status; 0 when no response came
  std::string body;
  std::string error;  // empty when a response came (whatever its status)
  bool arrived() const { return error.empty(); }
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpRequestId = uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Starts a GET. An address that is not http or https is refused: the callback still runs, at the
  // next poll, with the error, so callers have one path for every failure.
  virtual HttpRequestId get(const HttpRequest& request, HttpCallback done) = 0;
  // The callback will not run. Unknown or finished ids are ignored.
  virtual void cancel(HttpRequestId id) = 0;
  virtual size_t pending() const = 0;
  // Moves transfers on and runs the callbacks of those that ended. Never blocks.
  virtual void poll() = 0;
};

// The libcurl client (multi interface).
std::unique_ptr<HttpClient> makeCurlHttpClient();

// Sockets the curl client has opened in this process (tests prove an offline run opens none).
uint64_t httpSocketsOpened();

// Why a redirect from one address to another is not followed ("" when it may be): it leaves the
// scheme, host or port of the address it came from (http may become https on the same port; https
// never becomes http), or leads to an address that is not http or https.
std::string redirectProblem(const std::string& from, const std::string& to);

// True for an address whose scheme is http or https (case-insensitive) with something after "//".
bool isHttpAddress(std::string_view url);

// Percent-encodes UTF-8 bytes for a query value: unreserved characters (A-Z a-z 0-9 - . _ ~) stay,
// every other byte becomes %XX (upper-case hex).
std::string percentEncode(std::string_view utf8);
// The inverse; a malformed escape is kept as it stands.
std::string percentDecode(std::string_view text);

}  // namespace rt
