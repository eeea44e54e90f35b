/*
 * Gives AppConfig settings text and paths, then reads the filled object when they are accepted and
 * the returned status when they are refused. parse takes the text and a label that opens its
 * messages; load takes a path, and its third argument makes an absent file an error.
 */
#include <gmock/gmock.h>

#include "app/AppConfig.h"

namespace qm {
namespace {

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

TEST(AppConfig, ANamedFileMustExistAndBeAReadableFile) {
  AppConfig c;
  EXPECT_THAT(AppConfig::load("/nonexistent/q.conf", c, true).message(),
              ::testing::HasSubstr("cannot read settings file /nonexistent/q.conf: no such file"));
  EXPECT_THAT(AppConfig::load("/tmp", c, true).message(), ::testing::HasSubstr("it is a folder"));
  // This device never reaches an end, so its type must be checked before anything is read.
  EXPECT_THAT(AppConfig::load("/dev/zero", c).message(), ::testing::HasSubstr("not a regular file"));
}

}  // namespace
}  // namespace qm
