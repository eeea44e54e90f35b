/*
 * Exercises the helpers for random integers, trimming and opening web addresses, and the
 * platform's address filter. Browser calls are observed through the last address the platform
 * recorded, so a refusal is proved by opening a good address first and finding it still recorded.
 * The review-page test builds a UiWorld as well, because it takes the application id from the
 * running main object.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "runtime/system/Platform.h"
#include "util/MyUtil.h"

namespace qm::test {
namespace {

TEST(MyUtil, RandomCoversTheWholeInclusiveRange) {
  // A fixed seed makes the draws repeatable. A fair generator misses one given value out of 1000
  // in 20000 draws with probability 0.999^20000, about 2 in a billion, so both ends can be
  // demanded exactly.
  MyUtil::seedRandom(7);
  int lo = 1000, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    int r = MyUtil::xGetRandom(1, 1000);
    ASSERT_GE(r, 1);
    ASSERT_LE(r, 1000);
    lo = std::min(lo, r), hi = std::max(hi, r);
  }
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 1000);
}

TEST(MyUtil, TrimTakesBlanksAndLineBreaksButKeepsTabs) {
  EXPECT_EQ(MyUtil::trim(" \r\n  \n"), "");
  EXPECT_EQ(MyUtil::trim("\n 夜の会議 \r\n"), "夜の会議");
  EXPECT_EQ(MyUtil::trim("\tword\t"), "\tword\t");
}

TEST(MyUtil, OnlyWebAddressesReachTheBrowser) {
  rt::Platform& p = rt::Platform::current();
  MyUtil::webOpen("https://example.org/page?a=1");
  EXPECT_EQ(p.lastOpenedUrl(), "https://example.org/page?a=1");
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://", "https://a b", "; rm -rf /"}) {
    MyUtil::webOpen(bad);
    EXPECT_EQ(p.lastOpenedUrl(), "https://example.org/page?a=1") << bad;
  }
}

// What a banner's page may hand to the system browser: refused, or one argument that is an address
// and nothing else.
TEST(MyUtil, BrowserAddressesAreRefusedOrPassedWhole) {
  // Non-ASCII characters are expected as percent-encoded UTF-8, so 雨 becomes %E9%9B%A8. The
  // explicit length 22 keeps the embedded null: 19 characters of address, the null, then "rm".
  struct Case {
    std::string in, out;  // out "" = refused
  } cases[] = {
      {"https://example.org/page?a=1&b=2#top", "https://example.org/page?a=1&b=2#top"},
      {"HTTP://Example.org/", "HTTP://Example.org/"},
      {"http://example.org/;rm", "http://example.org/;rm"},  // one argument, never a shell's
      {"http://example.org/鹭湖庄?q=雨", "http://example.org/%E9%B9%AD%E6%B9%96%E5%BA%84?q=%E9%9B%A8"},
      {"-x", ""},
      {"--new-window http://example.org/", ""},
      {"http://-x/", ""},
      {"http:///etc/passwd", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"JaVaScRiPt://example.org/%0Aalert(1)", ""},
      {"data:text/html,<b>x</b>", ""},
      {"; rm -rf /", ""},
      {"http://example.org/ ;rm -rf /", ""},
      {"http://example.org/\r\nX-Injected: 1", ""},
      {"http://example.org/\nrm", ""},
      {"http://example.org/\t", ""},
      {std::string("http://example.org/\0rm", 22), ""},
      {"http://example.org/`id`", ""},
      {"http://example.org/$(id)|x", ""},
      {"http://example.org/\"onload", ""},
      {"http://example.org/" + std::string(9000, 'a'), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rt::Platform::browserAddress(c.in), c.out) << c.in;
    // A fresh platform for each case, so an address accepted earlier in the table cannot show up
    // in a later refusal.
    rt::Platform p;
    EXPECT_EQ(p.openUrl(c.in), !c.out.empty()) << c.in;
    EXPECT_EQ(p.lastOpenedUrl(), c.out) << c.in;
  }
}

TEST(MyUtil, ReviewPageUsesTheServerHostOnlyWhenThereIsOne) {
  UiWorld w;
  MyUtil::webOpen("https://before.example/");
  MyUtil::_review("", w.main->appID);
  EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), "https://before.example/") << "offline: nothing opens";
  MyUtil::_review("games.example.org", w.main->appID);
  EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), "http://games.example.org/api_v1/review.php?app_id=101");
}

}  // namespace
}  // namespace qm::test
