/*
 * Checks the URL helpers of the HTTP client without starting a server. Encoding is compared with
 * fixed pairs and then with random bytes sent there and back, so both the exact escapes and the
 * losslessness are held. The address check is given lists to accept and to refuse.
 */
#include <gtest/gtest.h>

#include <random>

#include "runtime/net/HttpClient.h"

namespace {

TEST(PercentEncode, KnownValues) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {" ", "%20"},
      {"a+b&c=d?e#f/g", "a%2Bb%26c%3Dd%3Fe%23f%2Fg"},
      {"日本", "%E6%97%A5%E6%9C%AC"},
      {"「」\r\n", "%E3%80%8C%E3%80%8D%0D%0A"},
      {"%", "%25"},
  };
  for (const Case& c : cases) EXPECT_EQ(rt::percentEncode(c.in), c.out) << c.in;
}

// Any byte string survives the round trip, and what is sent holds only unreserved characters and
// well-formed escapes.
TEST(PercentEncode, RoundTripsAnyBytes) {
  // The fixed seed gives the same 500 strings, of 0 to 39 bytes, on each run.
  std::mt19937 rng(20);
  for (int n = 0; n < 500; ++n) {
    std::string s(rng() % 40, '\0');
    for (char& c : s) c = char(rng() % 256);
    std::string e = rt::percentEncode(s);
    EXPECT_EQ(rt::percentDecode(e), s);
    for (size_t i = 0; i < e.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(e[i]);
      if (c == '%') {
        // Stops the test before the two digits are read past the end: "ab%4" fails, as 2 + 2 is
        // not below 4.
        ASSERT_LT(i + 2, e.size());
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(e[i + 1])) &&
                    std::isxdigit(static_cast<unsigned char>(e[i + 2])));
        // Hex letters must be upper case: "%2B" passes, "%2b" does not.
        EXPECT_FALSE(std::islower(static_cast<unsigned char>(e[i + 1])) ||
                     std::islower(static_cast<unsigned char>(e[i + 2])));
        i += 2;
      } else {
        EXPECT_TRUE(std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') << e;
      }
    }
  }
}

TEST(HttpAddress, OnlyWebSchemes) {
  for (const char* ok : {"http://a", "HTTPS://a/b", "http://127.0.0.1:8/x?y"}) EXPECT_TRUE(rt::isHttpAddress(ok)) << ok;
  for (const char* bad : {"file:///etc/passwd", "ftp://a", "http:/a", "http://", "javascript:x", "", "gopher://a"})
    EXPECT_FALSE(rt::isHttpAddress(bad)) << bad;
}

}  // namespace
