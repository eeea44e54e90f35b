/*
 * Checks the helpers for random numbers, trimming and opening web pages; the page tests read back
 * the last address the shared platform object was given.
 */
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "runtime/system/Platform.h"
#include "util/MyUtil.h"

namespace qm::test {
namespace {

TEST(MyUtil, RandomCoversTheWholeInclusiveRange) {
  MyUtil::seedRandom(7);
  int lo = 1000, hi = 0;
  // The seed makes the run repeatable. With 20000 draws from 1000 values, an end that can be drawn
  // at all is missed with a chance of about 0.999^20000, or 2 in a billion.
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
  // A refused address leaves the earlier one in place, which is how the refusal shows.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://", "https://a b", "; rm -rf /"}) {
    MyUtil::webOpen(bad);
    EXPECT_EQ(p.lastOpenedUrl(), "https://example.org/page?a=1") << bad;
  }
}

TEST(MyUtil, ReviewPageUsesTheServerHostOnlyWhenThereIsOne) {
  UiWorld w;
  // A known address first, since the platform object outlives the other tests.
  MyUtil::webOpen("https://before.example/");
  MyUtil::_review("", w.main->appID);
  EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), "https://before.example/") << "offline: nothing opens";
  MyUtil::_review("games.example.org", w.main->appID);
  EXPECT_EQ(rt::Platform::current().lastOpenedUrl(), "http://games.example.org/api_v1/review.php?app_id=101");
}

}  // namespace
}  // namespace qm::test
