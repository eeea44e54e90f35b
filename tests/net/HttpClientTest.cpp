// The client against the development server on loopback, in every hostile mode: each request ends
// (error, time-out or cap), and polling never holds a frame.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "Fetch.h"
#include "runtime/net/HttpClient.h"
#include "tools/devserver/DevServer.h"

namespace {

using rt::test::fetch;
using rt::test::Fetched;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_GT(server.start(0), 0); }
  std::string url(const std::string& path) { return "http://" + server.host() + path; }
  qm::dev::DevServer server;
  std::unique_ptr<rt::HttpClient> client = rt::makeCurlHttpClient();
};

TEST_F(HttpClientTest, GetsAPageAndItsStatus) {
  Fetched ok = fetch(*client, {url("/ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0")});
  ASSERT_TRUE(ok.response);
  EXPECT_TRUE(ok.response->ok()) << ok.response->error;
  EXPECT_NE(ok.response->body.find("<title>Quillmere ad fotter</title>"), std::string::npos);

  server.setNotFound("/ad/rilo/rilo_fotter.php", true);
  Fetched missing = fetch(*client, {url("/ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0")});
  ASSERT_TRUE(missing.response);
  EXPECT_TRUE(missing.response->arrived());
  EXPECT_FALSE(missing.response->ok());
  EXPECT_EQ(missing.response->status, 404);
  EXPECT_NE(missing.response->body.find("404 Not Found"), std::string::npos);
  // The query reaches the server in the order it was written.
  EXPECT_EQ(server.log().back(), "GET /ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0");
}

TEST_F(HttpClientTest, RefusesOtherSchemesWithoutASocket) {
  uint64_t before = rt::httpSocketsOpened();
  for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/"}) {
    Fetched r = fetch(*client, {bad});
    ASSERT_TRUE(r.response) << bad;
    EXPECT_FALSE(r.response->arrived()) << bad;
    EXPECT_TRUE(r.response->body.empty());
  }
  EXPECT_EQ(rt::httpSocketsOpened(), before);
  EXPECT_EQ(client->pending(), 0u);
}

TEST_F(HttpClientTest, NobodyListeningIsAnError) {
  int port = server.port();
  server.stop();
  Fetched r = fetch(*client, {"http://127.0.0.1:" + std::to_string(port) + "/api_v1/ad_ng_list.php", 1500});
  ASSERT_TRUE(r.response);
  EXPECT_FALSE(r.response->arrived());
}

TEST_F(HttpClientTest, CancelledRequestNeverCallsBack) {
  bool called = false;
  rt::HttpRequestId id = client->get({url("/api_v1/ad_ng_list.php")}, [&](const rt::HttpResponse&) { called = true; });
  client->cancel(id);
  for (int i = 0; i < 40; ++i) {
    client->poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(client->pending(), 0u);
}

// Requests that end in the same poll: a callback that cancels another one still to run there
// silences it, whichever comes first. Refused addresses all end at the next poll, so the two are
// sure to end together.
TEST_F(HttpClientTest, CancelledFromACallbackOfTheSamePollNeverCallsBack) {
  struct Case {
    const char* name;
    int canceller;  // whose callback cancels the other
  } cases[] = {{"first cancels second", 0}, {"second cancels first", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls[2] = {0, 0};
    rt::HttpRequestId ids[2] = {0, 0};
    for (int i = 0; i < 2; ++i)
      ids[i] = client->get({"ftp://127.0.0.1/" + std::to_string(i)}, [&, i](const rt::HttpResponse&) {
        ++calls[i];
        if (i == c.canceller) client->cancel(ids[1 - i]);
      });
    client->poll();
    EXPECT_EQ(calls[c.canceller], 1);
    // The first to run is the first asked for; only a request still to run can be silenced.
    EXPECT_EQ(calls[1 - c.canceller], c.canceller == 0 ? 0 : 1);
    // Nothing is left to call back later.
    int before[2] = {calls[0], calls[1]};
    client->poll();
    EXPECT_EQ(calls[0], before[0]);
    EXPECT_EQ(calls[1], before[1]);
    EXPECT_EQ(client->pending(), 0u);
  }
}

// Every hostile mode ends each request with an error within its time-out, holds no body beyond the
// cap, and no poll waits on the network.
TEST_F(HttpClientTest, HostileModesEndWithinTimeoutAndCap) {
  const double timeoutMs = 1500;
  const size_t cap = 64 * 1024;
  struct Case {
    qm::dev::Mode mode;
    const char* name;
  } cases[] = {
      {qm::dev::Mode::Down, "down"},
      {qm::dev::Mode::Trickle, "trickle"},
      {qm::dev::Mode::Endless, "endless"},
      {qm::dev::Mode::Huge, "huge"},
      {qm::dev::Mode::RedirectLoop, "loop"},
      {qm::dev::Mode::RedirectFile, "file"},
      {qm::dev::Mode::RedirectOffHost, "off the host"},
  };
  double longestPoll = 0;
  for (const Case& c : cases) {
    server.setMode(c.mode);
    rt::HttpRequest req{url("/ad/rilo/rilo_fotter.php?app_id=101&v_no=1.0.0"), timeoutMs, cap, 5};
    Fetched r = fetch(*client, req);
    ASSERT_TRUE(r.response) << c.name << " never ended";
    EXPECT_FALSE(r.response->ok()) << c.name;
    EXPECT_FALSE(r.response->error.empty()) << c.name;
    EXPECT_LE(r.response->body.size(), cap) << c.name;
    // Bounded, not timed: a request that ignored its time-out would take the server's 30 s.
    EXPECT_LT(r.elapsedMs, timeoutMs + 3000) << c.name;
    longestPoll = std::max(longestPoll, r.longestPollMs);
  }
  server.setMode(qm::dev::Mode::Normal);
  // The redirect loop stopped at the limit of 5 follow-ups.
  size_t loops = 0;
  for (const std::string& line : server.log()) loops += line.rfind("GET /loop/", 0) == 0;
  EXPECT_LE(loops, 5u);
  // A poll that waited on a socket would take the trickle's 200 ms.
  EXPECT_LT(longestPoll, 150.0);
  RecordProperty("longest_poll_ms", std::to_string(longestPoll));
  std::printf("longest poll: %.2f ms\n", longestPoll);
}

}  // namespace
