// The development server: every address the game asks the maker's and the push server for, on
// loopback only, with hostile modes that tests use to prove the client copes (a server that is down,
// trickles, never ends a body, sends a huge one, loops redirects, redirects off the web or off the
// host, or answers with a page nested past any parser's depth). Every
// request is logged, in order. Runs its own thread; start() answers the port it listens on.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace qm::dev {

enum class Mode { Normal, Down, Trickle, Endless, Huge, RedirectLoop, RedirectFile, RedirectOffHost, DeepPage };
// The mode named as on the command line ("normal", "down", "trickle", "endless", "huge",
// "redirect-loop", "redirect-file", "redirect-off-host": to the same server under the name
// localhost, "deep-page": every answer a 400 KB page nested 100,000 deep); false for an unknown name.
bool parseMode(const std::string& name, Mode& out);

class DevServer {
 public:
  DevServer();
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Listens on 127.0.0.1 (port 0 picks a free one) and serves on its own thread. 0 on failure.
  int start(int port = 0);
  void stop();
  int port() const { return port_; }
  std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  // Hostile behaviour for every path (Down takes the request and never answers).
  void setMode(Mode m) { mode_ = m; }
  // Paths (without query) answered with a page titled "404 Not Found", status 404.
  void setNotFound(const std::string& path, bool on);
  // Paths (without query) whose requests are taken and never answered (a stalled server).
  void setStall(const std::string& path, bool on);
  // Serves `body` with `contentType` at `path` (without query), ahead of every route: tests hand the
  // client pages and pictures they build. An empty body removes the path.
  void setContent(const std::string& path, std::string body, const std::string& contentType = "text/html");
  // The tracking-key reply ("0", blank or a key) and the NG list's text.
  void setTrackingKey(const std::string& key);
  void setNgList(const std::string& text);
  // Each request as "GET /path?query", in arrival order; the line callback also gets them (the
  // command prints them).
  std::vector<std::string> log() const;
  size_t requestCount() const;
  size_t countPath(const std::string& path) const;
  void clearLog();
  void setLogLine(std::function<void(const std::string&)> fn) { logLine_ = std::move(fn); }

 private:
  void routes();
  void note(const std::string& line);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<Mode> mode_{Mode::Normal};
  std::atomic<bool> stopping_{false};
  mutable std::mutex mu_;
  std::set<std::string> notFound_, stall_;
  std::map<std::string, std::pair<std::shared_ptr<const std::string>, std::string>> content_;
  std::string trackingKey_ = "0";
  std::string ngList_;
  std::vector<std::string> log_;
  std::function<void(const std::string&)> logLine_;
};

}  // namespace qm::dev
