/*
 * Checks how the settings file becomes the addresses the game calls. Text goes through
 * AppConfig::parse() or load(), and site() then turns a host into the domain value handed to the
 * classes that make requests. A recording web client catches the resulting address, so nothing is
 * sent. Refused settings come back as a status whose message names the file and, for a bad line,
 * its number.
 */
#include <gmock/gmock.h>

#include "ads/AD_NG.h"
#include "app/AppConfig.h"
#include "online/MyTweet.h"
#include "runtime/headless/VirtualClock.h"
#include "runtime/net/HttpClient.h"
#include "runtime/system/Runtime.h"
#include "util/MyUtil.h"

namespace qm {
namespace {

// The sample mixes both comment signs, a section header and "=" with and without blanks around it,
// all of which must be accepted.
TEST(AppConfig, ReadsHostsAndDefaultsToOffline) {
  AppConfig c;
  ASSERT_TRUE(
      AppConfig::parse("# servers\n[server]\ndomain = games.example.org\n; push\npush_domain=push.example.org:8443\n",
                       "q.conf", c)
          .ok());
  EXPECT_EQ(c.domain, "games.example.org");
  EXPECT_EQ(c.push_domain, "push.example.org:8443");
  AppConfig empty;
  ASSERT_TRUE(AppConfig::load("/nonexistent/dir/quillmere.conf", empty).ok()) << "no file: the defaults hold";
  EXPECT_EQ(empty.domain, "");
}

TEST(AppConfig, RejectsWhatCouldChangeARequestAddress) {
  for (const char* bad : {"domain = evil.example/../x", "domain = a b", "domain = host?q=1", "colour = red", "junk"}) {
    AppConfig c;
    rt::Status s = AppConfig::parse(bad, "q.conf", c);
    EXPECT_FALSE(s.ok()) << bad;
    EXPECT_THAT(s.message(), ::testing::StartsWith("q.conf:1: ")) << bad;
  }
}

// Records the addresses asked for; nothing is sent.
struct RecordingHttp : rt::HttpClient {
  rt::HttpRequestId get(const rt::HttpRequest& r, rt::HttpCallback) override {
    // The size after the push serves as the id, so ids start at 1. The callback is dropped and
    // never runs.
    urls.push_back(r.url);
    return urls.size();
  }
  void cancel(rt::HttpRequestId) override {}
  size_t pending() const override { return 0; }
  void poll() override {}
  std::vector<std::string> urls;
};

TEST(AppConfig, HttpsIsUsedForBothHostsWhenTheSettingsSaySo) {
  struct Case {
    const char* text;
    bool https;
    const char* site;
  } cases[] = {
      {"domain = games.example.org\nhttps = yes\n", true, "https://games.example.org"},
      {"https = 1\ndomain = games.example.org:8443\n", true, "https://games.example.org:8443"},
      {"domain = games.example.org\nhttps = no\n", false, "http://games.example.org"},
      {"domain = games.example.org\n", false, "http://games.example.org"},
  };
  for (const Case& c : cases) {
    AppConfig config;
    ASSERT_TRUE(AppConfig::parse(c.text, "q.conf", config).ok()) << c.text;
    EXPECT_EQ(config.https, c.https);
    std::string domain = config.site(config.domain);
    EXPECT_EQ(MyUtil::siteAddress(domain), c.site) << c.text;
    // The game's requests and the share text take the scheme from there.
    rt::VirtualClock clock;
    rt::Runtime runtime(clock);
    auto http = std::make_unique<RecordingHttp>();
    // The reference is taken before the move; the object itself stays where it is, now owned by
    // the runtime.
    RecordingHttp& recorded = *http;
    runtime.installHttp(std::move(http));
    AD_NG ng(domain, nullptr);
    // Constructing AD_NG is enough to send its request.
    ASSERT_EQ(recorded.urls.size(), 1u);
    EXPECT_EQ(recorded.urls[0].rfind(std::string(c.site) + "/api_v1/ad_ng_list.php?xram=", 0), 0u) << recorded.urls[0];
    MyTweet tweet(domain, "鹭湖庄", "rilo");
    EXPECT_EQ(tweet.webShareUrl("x"), std::string(c.site) + "/api_v1/tw_common.php?in_msg=x");
  }
  AppConfig none;
  EXPECT_EQ(none.site(""), "") << "no host stays offline, https or not";
  AppConfig c;
  EXPECT_FALSE(AppConfig::parse("https = maybe", "q.conf", c).ok());
}

TEST(AppConfig, ANamedFileMustExistAndBeAReadableFile) {
  AppConfig c;
  // The third argument makes a missing file an error; without it, load() accepts the absence and
  // keeps the defaults.
  EXPECT_THAT(AppConfig::load("/nonexistent/q.conf", c, true).message(),
              ::testing::HasSubstr("cannot read settings file /nonexistent/q.conf: no such file"));
  EXPECT_THAT(AppConfig::load("/tmp", c, true).message(), ::testing::HasSubstr("it is a folder"));
  EXPECT_THAT(AppConfig::load("/dev/zero", c).message(), ::testing::HasSubstr("not a regular file"));
}

}  // namespace
}  // namespace qm
