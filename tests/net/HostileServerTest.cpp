// The client against a server that breaks the protocol on purpose (on loopback): every request
// ends within its time-out and byte cap, no poll waits on it, and redirects never leave the host,
// its port or https.
#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <optional>
#include <thread>

#include "Fetch.h"
#include "RawServer.h"
#include "runtime/net/HttpClient.h"

namespace {

using rt::test::RawServer;

using rt::test::fetch;
using rt::test::Fetched;

// Returns `n` zero bytes as one gzip stream, fed to zlib from a single 1 MiB buffer so the
// inflated size is never held in memory. The loop runs while `done <= n`, not `<`, because the
// stream still has to be finished when `n` is a whole number of buffers: for 200 MiB, 200 full
// passes are followed by one at `done == n` with no input and Z_FINISH.
std::string gzipOfZeros(size_t n) {
  z_stream z{};
  deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);  // 31: a gzip wrapper
  std::string in(1 << 20, '\0'), out, buf(1 << 16, '\0');
  for (size_t done = 0; done <= n; done += in.size()) {
    bool last = done + in.size() > n;
    z.next_in = reinterpret_cast<Bytef*>(in.data());
    z.avail_in = last ? uInt(n - done) : uInt(in.size());
    // A completely filled output buffer means deflate may hold more, so it is called again; space
    // left over means this input is used up or, on the last pass, that the trailer is written.
    do {
      z.next_out = reinterpret_cast<Bytef*>(buf.data());
      z.avail_out = uInt(buf.size());
      deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buf.data(), buf.size() - z.avail_out);
    } while (z.avail_out == 0);
    if (last) break;
  }
  deflateEnd(&z);
  return out;
}

// Sends one byte every 100 ms and gives up at the first failed send. The 32 header bytes below
// therefore need about 3.2 s and the 100 body bytes about 10 s, both past the 1.5 s time-out,
// although the connection is never idle for long.
void drip(const std::string& bytes, const RawServer::Send& send) {
  for (char c : bytes) {
    if (!send(std::string(1, c))) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Runs one scripted reply per case through a real client. Each must call back in bounded time with
// a body no larger than the cap, and a reply that may not arrive must also carry an error text.
TEST(HostileServer, EveryRequestEndsWithinItsTimeoutAndCap) {
  const double timeoutMs = 1500;
  const size_t cap = 64 * 1024;
  // Static, so the captureless reply lambda below can name it, and compressed only once.
  static const std::string bomb = gzipOfZeros(size_t(200) << 20);  // 200 MB inflated, ~200 KB sent
  struct Case {
    const char* name;
    RawServer::Reply reply;
    bool mayArrive;  // a reply curl can read as a response at all (its status is then not 2xx or it is bounded)
  } cases[] = {
      {"a status line of garbage", [](auto&, auto& send) { send("HTTP/1.1 abc\r\n\r\n"); }, true},
      {"not HTTP at all", [](auto&, auto& send) { send("SSH-2.0-OpenSSH_9.2\r\nProtocol mismatch.\n"); }, false},
      {"a header without a colon",
       [](auto&, auto& send) { send("HTTP/1.1 200 OK\r\nthis is no header\r\nContent-Length: 2\r\n\r\nhi"); }, true},
      {"a negative length", [](auto&, auto& send) { send("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nhello"); },
       false},
      {"a length longer than the body",
       [](auto&, auto& send) { send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nshort"); }, false},
      {"a length over the cap",
       [](auto&, auto& send) {
         // Only 1000 bytes follow, far below the cap, so the bytes received never pass it by
         // themselves.
         send("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n" + std::string(1000, 'x'));
       },
       false},
      {"one 10 MB header line",
       [](auto&, auto& send) { send("HTTP/1.1 200 OK\r\nX-Big: " + std::string(10 << 20, 'h') + "\r\n\r\n"); }, false},
      {"10 MB of small headers",
       [](auto&, auto& send) {
         send("HTTP/1.1 200 OK\r\n");
         std::string line = "X-A: " + std::string(90, 'a') + "\r\n", block;
         // Each line is 97 bytes, so a block is 97,000 bytes and 110 blocks come to about 10.7 MB.
         for (int i = 0; i < 1000; ++i) block += line;
         for (int i = 0; i < 110; ++i)
           if (!send(block)) return;
         send("Content-Length: 2\r\n\r\nok");
       },
       true},
      {"a compression bomb",
       [](auto&, auto& send) {
         send("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: " + std::to_string(bomb.size()) +
              "\r\n\r\n" + bomb);
       },
       false},
      {"a chunk size that overflows",
       [](auto&, auto& send) {
         // Twenty hex digits are 80 bits, more than a 64-bit size can hold.
         send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFFFFF\r\nx");
       },
       false},
      {"an endless chunked body",
       [](auto&, auto& send) {
         send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
         // The chunk size is hexadecimal: 0x4000 is 16,384 bytes, so four chunks fill the 64 KB
         // cap exactly and the fifth exceeds it. The loop ends only when a send fails.
         std::string chunk = "4000\r\n" + std::string(0x4000, 'e') + "\r\n";
         while (send(chunk)) {
         }
       },
       false},
      {"headers dripped a byte at a time",
       [](auto&, auto& send) { drip("HTTP/1.1 200 OK\r\nX-Slow: yes\r\n\r\n", send); }, false},
      {"a body dripped a byte at a time",
       [](auto&, auto& send) {
         send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
         drip(std::string(100, 'd'), send);
       },
       false},
      {"silence after the request",
       [](auto&, auto& send) {
         std::this_thread::sleep_for(std::chrono::seconds(4));
         send("");
       },
       false},
      {"a redirect loop",
       [](const std::string& head, auto& send) {
         // Every request gets another redirect whatever its path, so only the redirect limit of 5
         // passed to `fetch` ends the chain.
         send("HTTP/1.1 302 Found\r\nLocation: /loop" + std::to_string(head.size()) + "\r\nContent-Length: 0\r\n\r\n");
       },
       false},
  };
  double longestPoll = 0;
  for (const Case& c : cases) {
    // A new server for each case keeps `heads()` down to that case's own requests.
    RawServer server(c.reply);
    ASSERT_GT(server.port(), 0);
    auto client = rt::makeCurlHttpClient();
    Fetched r = fetch(*client, {server.url("/ad/page"), timeoutMs, cap, 5});
    ASSERT_TRUE(r.response) << c.name << " never ended";
    // The bound is 3 s, shorter than the 4 s silence and both drips, so a client that waited for
    // the server to finish would fail here.
    EXPECT_LT(r.elapsedMs, timeoutMs + 1500) << c.name;
    EXPECT_LE(r.response->body.size(), cap) << c.name;
    EXPECT_FALSE(r.response->ok() && !c.mayArrive) << c.name << ": taken as a good reply";
    if (!c.mayArrive) {
      EXPECT_FALSE(r.response->error.empty()) << c.name;
    }
    longestPoll = std::max(longestPoll, r.longestPollMs);
    if (std::string(c.name) == "a redirect loop") {
      EXPECT_EQ(server.heads().size(), 6u) << "the request and 5 redirects";
    }
  }
  // A poll that waited on a socket would take the drip's 100 ms.
  EXPECT_LT(longestPoll, 90.0);
}

TEST(HostileServer, RedirectsStayOnTheHostItsPortAndHttps) {
  RawServer other([](auto&, auto& send) { send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nother"); });
  // The reply lambda holds this by reference, so it is declared before the server and set before
  // each fetch starts.
  std::string target;
  RawServer server([&](const std::string& head, auto& send) {
    // The space after the path makes the match exact; any other path, `/start` included, is
    // redirected to `target`.
    if (head.rfind("GET /here ", 0) == 0) {
      send("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nhere");
      return;
    }
    send("HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n");
  });
  // Spelled with the numeric address, so the `localhost` case differs in host name alone:
  // followed, it would reach this same server and get "here".
  std::string self = "http://127.0.0.1:" + std::to_string(server.port());
  struct Case {
    std::string location;
    bool followed;
  } cases[] = {
      {"/here", true},
      {self + "/here", true},
      {"http://127.0.0.1:" + std::to_string(other.port()) + "/", false},       // another port
      {"http://localhost:" + std::to_string(server.port()) + "/here", false},  // another host name
      {"file:///etc/passwd", false},
      {"ftp://127.0.0.1/", false},
  };
  auto client = rt::makeCurlHttpClient();
  for (const Case& c : cases) {
    target = c.location;
    Fetched r = fetch(*client, {self + "/start", 3000, 1 << 16, 5});
    ASSERT_TRUE(r.response) << c.location;
    if (c.followed) {
      EXPECT_TRUE(r.response->ok()) << c.location << ": " << r.response->error;
      EXPECT_EQ(r.response->body, "here");
      // The final URL is absolute even when the Location was the relative `/here`.
      EXPECT_EQ(r.response->finalUrl, self + "/here");
    } else {
      EXPECT_FALSE(r.response->arrived()) << c.location;
      EXPECT_NE(r.response->error.find("redirect"), std::string::npos) << r.response->error;
    }
  }
  EXPECT_TRUE(other.heads().empty()) << "no request left the host";

  // These pairs go straight to the rule, without a server, which allows https and default ports to
  // be covered. An empty result means the redirect is allowed. Ports are compared after defaults
  // are filled in: http to https passes with 8080 on both sides but not as 80 against 443, and an
  // explicit `:80` equals none for http.
  struct Rule {
    const char *from, *to;
    bool allowed;
  } rules[] = {
      {"https://ads.example/a", "https://ads.example/b", true},
      {"https://ads.example/a", "http://ads.example/b", false},        // never down to http
      {"https://ads.example/a", "https://ads.example:8443/b", false},  // another port
      {"http://ads.example:8080/a", "https://ads.example:8080/b", true},
      {"http://ads.example/a", "https://ads.example/b", false},  // 80 is not 443
      {"http://ads.example/a", "http://ADS.example:80/b", true},
      {"http://ads.example/a", "http://ads.example.evil/b", false},
      {"http://ads.example/a", "http://evil@ads.example/b", true},  // the host is still ads.example
      {"http://ads.example/a", "javascript:alert(1)", false},
  };
  for (const Rule& r : rules)
    EXPECT_EQ(rt::redirectProblem(r.from, r.to).empty(), r.allowed) << r.from << " -> " << r.to;
}

}  // namespace
