// Hostile pages, built here at test time and served on loopback, against the whole web view: each
// is refused as a failed load (or shown within its limits) while no tick waits for it and the
// process's memory stays bounded.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "runtime/headless/VirtualClock.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/Runtime.h"
#include "runtime/web/WebView.h"
#include "tools/devserver/DevServer.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * size_t(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

void chunk(std::string& png, const char* type, const std::string& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) png += char((v >> s) & 0xFF);
  };
  be32(uint32_t(data.size()));
  std::string body = std::string(type, 4) + data;
  png += body;
  be32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A real, valid greyscale PNG of w × h black pixels: small on the wire, w × h × 4 bytes decoded.
std::string greyPng(uint32_t w, uint32_t h) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  for (uint32_t v : {w, h})
    for (int s = 24; s >= 0; s -= 8) ihdr += char((v >> s) & 0xFF);
  ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
  chunk(png, "IHDR", ihdr);
  z_stream z{};
  deflateInit(&z, 9);
  std::vector<unsigned char> row(w + 1, 0), out(1 << 20);
  std::string idat;
  for (uint32_t y = 0; y <= h; ++y) {
    bool last = y == h;
    z.next_in = last ? nullptr : row.data();
    z.avail_in = last ? 0 : uInt(row.size());
    do {
      z.next_out = out.data();
      z.avail_out = uInt(out.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      idat.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk(png, "IDAT", idat);
  chunk(png, "IEND", "");
  return png;
}

long peakRssMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss / 1024;
}

struct Outcome {
  int completes = 0;
  std::vector<std::string> errors;
  double longestTickMs = 0;
  bool ended = false;
};

struct HostileWorld : ::testing::Test {
  void SetUp() override {
    ASSERT_GT(server.start(0), 0);
    previousSink = rt::DebugLog::setSink([this](std::string_view line) { logged.emplace_back(line); });
    view = runtime.stage().addChild(std::make_unique<rt::WebView>());
    view->setViewPort({0, 0, 640, 500});
  }
  void TearDown() override { rt::DebugLog::setSink(previousSink); }
  std::string url(const std::string& path) { return "http://" + server.host() + path; }

  // Serves `html` and loads it as a banner would; ticks (a 24 fps frame of virtual time, 2 ms of
  // real time) until the load is reported and nothing is left to fetch or lay out, at most 20 s.
  Outcome load(const std::string& html) {
    server.setContent("/hostile.html", html, "text/html; charset=utf-8");
    Outcome o;
    view->onComplete = [&] { ++o.completes; };
    view->onError = [&](const std::string& e) { o.errors.push_back(e); };
    EXPECT_TRUE(view->loadURL(url("/hostile.html")));
    auto start = Clock::now();
    while (Clock::now() - start < std::chrono::seconds(20)) {
      auto t0 = Clock::now();
      runtime.tick();
      o.longestTickMs = std::max(o.longestTickMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      clock.advanceMs(1000.0 / 24);
      if (o.completes + int(o.errors.size()) > 0 && !view->layingOut() && runtime.http().pending() == 0) {
        o.ended = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    view->onComplete = nullptr;
    view->onError = nullptr;
    return o;
  }
  bool loggedLine(const std::string& part) const {
    for (const std::string& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  qm::dev::DevServer server;
  rt::VirtualClock clock;
  rt::Runtime runtime{clock};
  rt::WebView* view = nullptr;
  std::vector<std::string> logged;
  rt::DebugLog::Sink previousSink;
};

// A tick that held the frame would take the stall's seconds; 250 ms is far above any honest tick
// on a loaded machine and far below what these pages cost unbounded.
constexpr double kTickBoundMs = 250;

TEST_F(HostileWorld, EachHostilePageIsAFailedLoadThatHoldsNoFrame) {
  struct Case {
    const char* name;
    std::string html;
    const char* reason;
  } cases[] = {
      {"300 KB nested 100,000 deep", repeat("<div>", 60000), "deep"},
      {"750 KB of nested tables", repeat("<table><tr><td>", 50000), "deep"},
      {"400 bytes with a backtracking selector",
       "<style>a div div div div div div div{color:red}</style>" + repeat("<div>", 45), "combinators"},
      {"15 KB nested 5,000 deep", repeat("<i>", 5000), "deep"},
      {"904 KB table of 450 x 200 cells",
       "<table>" + repeat("<tr>" + repeat("<td>x</td>", 200) + "</tr>", 450) + "</table>", "cells"},
  };
  for (const Case& c : cases) {
    logged.clear();
    Outcome o = load(c.html);
    EXPECT_TRUE(o.ended) << c.name;
    EXPECT_EQ(o.completes, 0) << c.name;
    ASSERT_EQ(o.errors.size(), 1u) << c.name;
    EXPECT_NE(o.errors[0].find(c.reason), std::string::npos) << c.name << ": " << o.errors[0];
    EXPECT_TRUE(loggedLine(o.errors[0])) << c.name << ": the reason goes to the log";
    EXPECT_EQ(view->title(), "") << c.name;
    EXPECT_EQ(view->pageHeight(), 0) << c.name << ": nothing of it is laid out";
    EXPECT_FALSE(view->clickAt(10, 10)) << c.name;
    EXPECT_LT(o.longestTickMs, kTickBoundMs) << c.name;
  }
  EXPECT_LT(peakRssMb(), 600);
  // After every refusal an ordinary page still shows.
  Outcome fine = load("<title>Fine</title><p>好</p>");
  EXPECT_EQ(fine.completes, 1);
  EXPECT_EQ(view->title(), "Fine");
}

TEST_F(HostileWorld, AHugePictureIsRefusedFromItsHeader) {
  server.setContent("/huge.png", greyPng(20000, 20000), "image/png");
  server.setContent("/ok.png", greyPng(64, 32), "image/png");
  Outcome o = load("<title>Pictures</title><img src=\"/huge.png\"><img src=\"/ok.png\">");
  ASSERT_TRUE(o.ended);
  EXPECT_EQ(o.completes, 1);  // the page shows; the picture does not
  EXPECT_TRUE(o.errors.empty());
  EXPECT_TRUE(loggedLine("/huge.png: a PNG of 20000 x 20000, over 4096 x 4096"));
  EXPECT_FALSE(loggedLine("/ok.png"));
  EXPECT_LT(o.longestTickMs, kTickBoundMs);
  // Decoded it would take 1.6 GB.
  EXPECT_LT(peakRssMb(), 600);
}

TEST_F(HostileWorld, HugeNumbersInStylesAreClampedAndShown) {
  Outcome o = load(
      "<title>Big</title><p style=\"font-size:1e8px\">大</p><div style=\"height:1e12px;width:1e12px;"
      "margin-left:-1e12px\"></div><p style=\"font-size:1e8em\">字</p><img width=99999999999 height=99999999999>");
  ASSERT_TRUE(o.ended);
  EXPECT_EQ(o.completes, 1);
  EXPECT_TRUE(o.errors.empty());
  // Two lines of the largest font, a 10000 px box and a 10000 px picture frame at most.
  EXPECT_GT(view->pageHeight(), 10000);
  EXPECT_LT(view->pageHeight(), 25000);
  EXPECT_LT(o.longestTickMs, kTickBoundMs);
}

// A page at the edge of its limits costs the layout real work, all of it on the worker.
TEST_F(HostileWorld, APageAtItsLimitsIsLaidOutWithoutHoldingAFrame) {
  std::string html = "<title>Edge</title><table>" + repeat("<tr>" + repeat("<td>格子 cell</td>", 30) + "</tr>", 45) +
                     "</table>" + repeat("<div><span>words and more words</span></div>", 900);
  auto start = Clock::now();
  Outcome o = load(html);
  double totalMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  ASSERT_TRUE(o.ended);
  EXPECT_EQ(o.completes, 1) << (o.errors.empty() ? "" : o.errors[0]);
  EXPECT_GT(view->pageHeight(), 1000);
  EXPECT_LT(o.longestTickMs, kTickBoundMs);
  RecordProperty("layout_ms", std::to_string(totalMs));
  RecordProperty("longest_tick_ms", std::to_string(o.longestTickMs));
  std::printf("page at the limits: loaded in %.0f ms, longest tick %.1f ms\n", totalMs, o.longestTickMs);
}

}  // namespace
