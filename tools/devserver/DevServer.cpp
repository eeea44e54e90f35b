/*
 * Runs a small HTTP server on loopback that plays the advertising and service sites for the game
 * and its tests, drawing its pictures with cairo. start() binds a port and listens on its own
 * thread. Every request first enters the pre-routing handler, which logs it and may answer it from
 * the per-path tables or the current mode; what it leaves unhandled goes to the routes registered
 * by the constructor. Tests steer the replies through the setters and read the log while server
 * threads use the same data, so the tables, texts and log are guarded by mu_.
 */
#include "tools/devserver/DevServer.h"

#include <cairo.h>
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

namespace qm::dev {

namespace {

// How long a hostile reply keeps a connection busy at most: far past any time-out of the game.
constexpr auto kHostileLimit = std::chrono::seconds(30);

// Cairo hands over the PNG in pieces, so each call appends to the string passed as the closure.
// The length is given explicitly because PNG data contains zero bytes.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A placeholder advertisement picture: a framed panel with a few bars, hued by the placement.
std::string bannerPng(int w, int h, int hue) {
  // The size comes from the request path, so it is bounded before memory is taken: at most 2000 x
  // 2000 pixels of 4 bytes, about 16 MB.
  w = std::clamp(w, 1, 2000);
  h = std::clamp(h, 1, 2000);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  // The hue is an angle in radians, not degrees. Sines keep every channel in range for any
  // integer: red stays within 0.10 to 0.60, green 0.08 to 0.48, blue 0.02 to 0.42.
  double r = 0.35 + 0.25 * std::sin(hue), g = 0.28 + 0.2 * std::sin(hue + 2), b = 0.22 + 0.2 * std::sin(hue + 4);
  cairo_pattern_t* grad = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(grad, 0, r, g, b);
  cairo_pattern_add_color_stop_rgb(grad, 1, r * 0.5, g * 0.5, b * 0.5);
  cairo_set_source(cr, grad);
  cairo_paint(cr);
  // The context holds its own reference to the gradient, so ours can be dropped once painting is
  // done.
  cairo_pattern_destroy(grad);
  double m = std::max(2.0, std::min(w, h) * 0.06);
  cairo_set_source_rgba(cr, 0.96, 0.91, 0.82, 0.9);
  cairo_set_line_width(cr, std::max(1.0, m / 3));
  cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
  cairo_stroke(cr);
  // Each bar is as high as the gap below it, and each is shorter than the last. For 640 x 100 the
  // bars are about 9 high, start 18 apart, and are about 544, 423 and 302 wide.
  for (int i = 0; i < 3; ++i) {
    cairo_rectangle(cr, 3 * m, 3 * m + i * (h - 6 * m) / 3.5, (w - 6 * m) * (0.9 - i * 0.2), (h - 6 * m) / 7);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  std::string out;
  cairo_surface_write_to_png_stream(s, appendPng, &out);
  cairo_surface_destroy(s);
  return out;
}

// Text for a page: the characters HTML gives meaning to are escaped.
std::string escapeHtml(const std::string& v) {
  std::string out;
  for (char c : v) {
    if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '&')
      out += "&amp;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// A missing, non-numeric or out-of-range value gives the fallback. std::stoi stops at the first
// non-digit, so "600px" reads as 600; negative numbers come through as they are.
int intParam(const httplib::Request& req, const char* name, int fallback) {
  if (!req.has_param(name)) return fallback;
  try {
    return std::stoi(req.get_param_value(name));
  } catch (...) {
    return fallback;
  }
}

// Title, body and colours are inserted as they stand, so the body may hold markup.
std::string page(const std::string& title, const std::string& body, const std::string& bg = "#2b2118",
                 const std::string& ink = "#f4e9d8") {
  return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title +
         "</title><style>body{margin:0;background:" + bg + ";color:" + ink +
         ";font-size:18px;font-family:sans-serif}a{color:#f2c46d}p{margin:6px 10px}"
         "</style></head><body>" +
         body + "</body></html>";
}

// The picture's whole description travels in its address, so the /img/ route can draw it without
// stored state: kind 600_500 at 600 x 500 with hue 3 becomes /img/600_500_600x500_3.png.
std::string adPage(const std::string& host, const std::string& kind, int w, int h, int hue) {
  std::string img =
      "/img/" + kind + "_" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(hue) + ".png";
  return page("Quillmere ad " + kind, "<a href=\"http://" + host + "/landing/" + kind + "\"><img src=\"" + img +
                                          "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                                          "\"></a>");
}

}  // namespace

// Matches the exact, case-sensitive name. On an unknown name it returns false and leaves `out`
// untouched.
bool parseMode(const std::string& name, Mode& out) {
  static const std::pair<const char*, Mode> names[] = {{"normal", Mode::Normal},
                                                       {"down", Mode::Down},
                                                       {"trickle", Mode::Trickle},
                                                       {"endless", Mode::Endless},
                                                       {"huge", Mode::Huge},
                                                       {"redirect-loop", Mode::RedirectLoop},
                                                       {"redirect-file", Mode::RedirectFile},
                                                       {"redirect-off-host", Mode::RedirectOffHost},
                                                       {"deep-page", Mode::DeepPage}};
  for (auto& [n, m] : names) {
    if (name == n) {
      out = m;
      return true;
    }
  }
  return false;
}

DevServer::DevServer() : server_(std::make_unique<httplib::Server>()) { routes(); }

// Joining here matters: destroying a std::thread that is still joinable ends the program.
DevServer::~DevServer() { stop(); }

// Returns the port in use, or 0 when binding fails; port 0 asks the system for a free one. A
// second call while the thread exists changes nothing and returns the current port. Binding
// happens before the thread starts, so the port is already known to the caller.
int DevServer::start(int port) {
  if (thread_.joinable()) return port_;
  if (port == 0) {
    port_ = server_->bind_to_any_port("127.0.0.1");
  } else {
    port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  // No thread exists yet on this path, so stop() stays a no-op and start() may be tried again.
  if (port_ <= 0) {
    port_ = 0;
    return 0;
  }
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Bounded: a server that cannot start within two seconds is reported as not listening.
  for (int i = 0; i < 200 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return port_;
}

void DevServer::stop() {
  if (!thread_.joinable()) return;
  mode_ = Mode::Normal;  // ends hostile replies still running
  // Stalled requests watch this flag, not the mode. Both must change before the join, because the
  // listening thread waits for its handlers and one still sleeping could hold it for up to
  // kHostileLimit.
  stopping_ = true;
  server_->stop();
  thread_.join();
}

void DevServer::setNotFound(const std::string& path, bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  if (on)
    notFound_.insert(path);
  else
    notFound_.erase(path);
}

// Turning a stall off also releases the requests already held on that path: they notice at their
// next poll, within about 20 ms, and end with 503.
void DevServer::setStall(const std::string& path, bool on) {
  std::lock_guard<std::mutex> lock(mu_);
  if (on)
    stall_.insert(path);
  else
    stall_.erase(path);
}

// An empty body removes the entry, so an empty page cannot be served this way. The body sits
// behind a shared pointer, so a reply in progress keeps its text even if the entry is replaced
// meanwhile.
void DevServer::setContent(const std::string& path, std::string body, const std::string& contentType) {
  std::lock_guard<std::mutex> lock(mu_);
  if (body.empty())
    content_.erase(path);
  else
    content_[path] = {std::make_shared<const std::string>(std::move(body)), contentType};
}

void DevServer::setTrackingKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mu_);
  trackingKey_ = key;
}

void DevServer::setNgList(const std::string& text) {
  std::lock_guard<std::mutex> lock(mu_);
  ngList_ = text;
}

std::vector<std::string> DevServer::log() const {
  std::lock_guard<std::mutex> lock(mu_);
  return log_;
}

size_t DevServer::requestCount() const {
  std::lock_guard<std::mutex> lock(mu_);
  return log_.size();
}

size_t DevServer::countPath(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mu_);
  size_t n = 0;
  for (const std::string& l : log_) {
    // Log lines read "GET /path?query", and the 4 skips "GET ". For "GET /x?a=1" the '?' is at 6,
    // so two characters are taken: "/x". Without a query the rest of the line is the path.
    std::string p = l.substr(4, l.find('?') == std::string::npos ? std::string::npos : l.find('?') - 4);
    if (p == path) ++n;
  }
  return n;
}

void DevServer::clearLog() {
  std::lock_guard<std::mutex> lock(mu_);
  log_.clear();
}

void DevServer::note(const std::string& line) {
  std::function<void(const std::string&)> fn;
  {
    std::lock_guard<std::mutex> lock(mu_);
    log_.push_back(line);
    // The callback is copied under the lock and called after it is released; mu_ is not recursive,
    // so a callback that called log() or requestCount() under the lock would deadlock.
    fn = logLine_;
  }
  if (fn) fn(line);
}

void DevServer::routes() {
  httplib::Server& s = *server_;
  s.set_keep_alive_max_count(4);
  s.set_keep_alive_timeout(1);  // a test that stops the server waits for idle connections this long
  s.set_read_timeout(1, 0);
  // A client that stops reading makes a write fail after two seconds, which also ends the large
  // hostile replies.
  s.set_write_timeout(2, 0);

  // Every request is logged and, in a hostile mode, answered by that mode before any route runs.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // The target as sent: query keys in the client's order.
    std::string target = req.target.empty() ? req.path : req.target;
    note(req.method + " " + target);
    bool stalled, missing;
    std::shared_ptr<const std::string> content;
    std::string contentType;
    {
      // One short lock takes a consistent view of the tables; nothing below sleeps or sends while
      // holding it, so the setters stay usable during a slow reply.
      std::lock_guard<std::mutex> lock(mu_);
      stalled = stall_.count(req.path) > 0;
      missing = notFound_.count(req.path) > 0;
      if (auto it = content_.find(req.path); it != content_.end()) {
        content = it->second.first;
        contentType = it->second.second;
      }
    }
    // The order decides which setting wins: set content first, but only in Normal mode, then
    // not-found, then stall, then the mode. Not-found and stalled paths therefore behave the same
    // in hostile modes.
    if (content && mode_ == Mode::Normal) {
      res.set_content(*content, contentType);
      return httplib::Server::HandlerResponse::Handled;
    }
    if (missing) {
      res.status = 404;
      res.set_content(page("404 Not Found", "<p>Not Found</p>"), "text/html; charset=utf-8");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (stalled) {
      auto until = std::chrono::steady_clock::now() + kHostileLimit;
      while (std::chrono::steady_clock::now() < until && !stopping_) {
        {
          std::lock_guard<std::mutex> lock(mu_);
          // Looked up again on every poll, with the lock held only for the lookup, so that
          // setStall() can get in and end the wait.
          if (!stall_.count(req.path)) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      res.status = 503;
      return httplib::Server::HandlerResponse::Handled;
    }
    // The reply is chosen from one reading of the mode, while running() reads it afresh. Going
    // back to Normal ends the reply; changing to another hostile mode does not.
    Mode m = mode_;
    auto deadline = std::chrono::steady_clock::now() + kHostileLimit;
    auto running = [this, deadline] { return mode_ != Mode::Normal && std::chrono::steady_clock::now() < deadline; };
    switch (m) {
      case Mode::Normal: return httplib::Server::HandlerResponse::Unhandled;
      case Mode::Down:
        // A server that has gone away behind an open port: it never answers.
        while (running()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        res.status = 503;
        return httplib::Server::HandlerResponse::Handled;
      case Mode::Trickle:
        res.set_chunked_content_provider("text/html", [running](size_t, httplib::DataSink& sink) {
          if (!running()) return false;
          // One byte every 200 ms is about 150 bytes in 30 seconds. Data keeps arriving, so a
          // client's idle time-out does not fire; only a limit on total time ends it sooner.
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          return sink.write("<", 1);
        });
        return httplib::Server::HandlerResponse::Handled;
      case Mode::Endless:
        res.set_chunked_content_provider("text/html", [running](size_t, httplib::DataSink& sink) {
          // Sent chunked, so no length is announced and the client must count the bytes itself.
          static const std::string chunk(16 * 1024, 'x');
          if (!running()) return false;
          return sink.write(chunk.data(), chunk.size());
        });
        return httplib::Server::HandlerResponse::Handled;
      case Mode::Huge: {
        // 64 MB, announced up front as the content length, so a client can refuse it from the
        // headers alone.
        const size_t total = size_t(64) << 20;
        res.set_content_provider(total, "text/html", [running](size_t offset, size_t length, httplib::DataSink& sink) {
          static const std::string chunk(64 * 1024, 'y');
          if (!running()) return false;
          (void)offset;
          // `length` is what remains of the announced total, so the minimum keeps the last piece
          // from running past it.
          return sink.write(chunk.data(), std::min(length, chunk.size()));
        });
        return httplib::Server::HandlerResponse::Handled;
      }
      case Mode::RedirectLoop:
        // The request was logged above, so the count grows with each hop: /loop/1, then /loop/2.
        // The address keeps changing, so a client has to count redirects, not look for a repeated
        // one.
        res.set_redirect("/loop/" + std::to_string(log().size()));
        return httplib::Server::HandlerResponse::Handled;
      case Mode::RedirectFile: res.set_redirect("file:///etc/passwd"); return httplib::Server::HandlerResponse::Handled;
      case Mode::RedirectOffHost:
        res.set_redirect("http://localhost:" + std::to_string(port_) + req.path);
        return httplib::Server::HandlerResponse::Handled;
      case Mode::DeepPage: {
        // Built once, on first use. At about 500 KB it stays below the page check's byte cap of 1
        // MB, so the depth limit is what refuses it.
        static const std::string deep = [] {
          std::string p = "<title>Quillmere ad deep</title>";
          for (int i = 0; i < 100000; ++i) p += "<div>";
          return p;
        }();
        res.set_content(deep, "text/html; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Returns true once it has written the 404, and the route must then return at once. The routes
  // capture this closure and `host` by copy, because they run long after routes() has returned.
  auto notFound = [this](const httplib::Request& req, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!notFound_.count(req.path)) return false;
    res.status = 404;
    res.set_content(page("404 Not Found", "<p>Not Found</p>"), "text/html; charset=utf-8");
    return true;
  };
  auto host = [this] { return this->host(); };

  // Banner and interstitial placements: /ad/rilo/rilo_<kind>.php
  s.Get(R"(/ad/([a-z]+)/[a-z]+_([a-z0-9_]+)\.php)", [=](const httplib::Request& req, httplib::Response& res) {
    if (notFound(req, res)) return;
    std::string kind = req.matches[2];
    int w = 640, h = 100, hue = 1;
    if (kind == "fotter" || kind == "header") {
      hue = kind == "fotter" ? 1 : 2;
    } else if (kind == "600_500") {
      w = intParam(req, "width", 600);
      // Multiplying before dividing keeps the proportion in integers: width 300 gives 250, whereas
      // 300 / 600 would already be 0.
      h = 500 * w / 600;
      // The hue differs by whether a width was sent, so the two forms of the request get visibly
      // different pictures.
      hue = req.has_param("width") ? 3 : 4;
    } else if (kind == "feed") {
      w = intParam(req, "all_width", 420);
      h = intParam(req, "icon_width", 100);
      hue = 5;
    } else if (kind == "300_180") {
      w = intParam(req, "width", 150);
      h = 90 * w / 150;
      hue = 6;
    } else if (kind == "icon") {
      w = h = intParam(req, "width", 100);
      hue = 7;
    } else {
      res.status = 404;
      res.set_content(page("404 Not Found", "<p>Not Found</p>"), "text/html; charset=utf-8");
      return;
    }
    // Checked after the kind, so an unknown placement is a 404 even without app_id, and only a
    // known one gets the 400.
    if (!req.has_param("app_id")) {
      res.status = 400;
      res.set_content(page("Not acceptable", "<p>app_id missing</p>"), "text/html; charset=utf-8");
      return;
    }
    res.set_content(adPage(host(), kind, w, h, hue), "text/html; charset=utf-8");
  });

  s.Get(R"(/img/([a-z0-9_]+)_(\d+)x(\d+)_(\d+)\.png)", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(bannerPng(std::stoi(req.matches[2]), std::stoi(req.matches[3]), std::stoi(req.matches[4])),
                    "image/png");
  });

  s.Get("/api_v1/ad_ng_list.php", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mu_);
    res.set_content(ngList_, "text/plain; charset=utf-8");
  });

  s.Get("/app_cm/300x250_disp_ver2.php", [=](const httplib::Request& req, httplib::Response& res) {
    if (notFound(req, res)) return;
    res.set_content(page("Quillmere house ad",
                         "<p>我们的其他游戏</p><a href=\"http://" + host() +
                             "/landing/house\"><img src=\"/img/house_460x300_8.png\" width=\"460\" height=\"300\"></a>",
                         "#1d2a33"),
                    "text/html; charset=utf-8");
  });

  s.Get(R"(/prof/(index|app_pro)\.php)", [=](const httplib::Request& req, httplib::Response& res) {
    if (notFound(req, res)) return;
    // The pictures are 40 narrower than the page, so the lower bound keeps them at 60 or more; the
    // default of 620 gives 580 x 140.
    int w = std::clamp(intParam(req, "width", 620), 100, 2000);
    std::string body = "<p>同一工作室的更多游戏</p>";
    for (int i = 0; i < 4; ++i) {
      body += "<p><a href=\"http://" + host() + "/landing/wall" + std::to_string(i) + "\"><img src=\"/img/wall_" +
              std::to_string(w - 40) + "x140_" + std::to_string(10 + i) + ".png\" width=\"" + std::to_string(w - 40) +
              "\" height=\"140\"></a></p>";
    }
    res.set_content(page("Quillmere app wall", body, "#f4efe6", "#2b2436"), "text/html; charset=utf-8");
  });

  s.Get("/api_v1/review.php", [=](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("http://" + host() + "/landing/review");
  });

  s.Get(R"(/landing/(.*))", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(page("Landing " + std::string(req.matches[1]), "<p>感谢关注。</p>"), "text/html; charset=utf-8");
  });

  // The reply is fixed and nothing is stored here; a test sees the call through the request log.
  s.Get(R"(/install/[a-z]+_install\.php)",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });

  s.Get("/api_v1/check_tra_ver2.php", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mu_);
    res.set_content(trackingKey_, "text/plain");
  });

  s.Get("/api_v1/tw_common.php", [](const httplib::Request& req, httplib::Response& res) {
    // A missing in_msg reads as an empty string and gives a blank paragraph. The message is the
    // client's own text, so it is escaped before it enters the page.
    std::string msg = req.get_param_value("in_msg");
    res.set_content(page("Share", "<p>" + escapeHtml(msg) + "</p>"), "text/html; charset=utf-8");
  });

  s.Get("/APN/regist.php",
        [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });

  s.Get(R"(/qp-([a-z]+))", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(page("Quillmere", "<p>鹭湖庄：五天，一个秘密。</p>"), "text/html; charset=utf-8");
  });
}

}  // namespace qm::dev
