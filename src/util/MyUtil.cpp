/*
 * Gathers stateless helpers around one shared random engine, which is seeded from the system on
 * first use unless seedRandom replaces that seed.
 */
#include "util/MyUtil.h"

#include <random>

#include "runtime/system/Platform.h"

namespace qm {

namespace {
std::mt19937_64& source() {
  static std::mt19937_64 rng{std::random_device{}()};
  return rng;
}
}  // namespace

int MyUtil::xGetRandom(int nMin, int nMax) {
  double r = std::generate_canonical<double, 53>(source());  // [0, 1)
  // For 5 to 8, a draw of 0.99 gives int(0.99 * 4) = 3 and so 8. Widening to double first avoids
  // int overflow on wide ranges; nMin must not exceed nMax.
  return int(r * (double(nMax) - nMin + 1)) + nMin;
}

void MyUtil::seedRandom(uint64_t seed) { source().seed(seed); }

std::string MyUtil::trim(const std::string& str) {
  auto strip = [](char c) { return c == ' ' || c == '\n' || c == '\r'; };
  size_t b = 0, e = str.size();
  while (b < e && strip(str[b])) ++b;
  while (e > b && strip(str[e - 1])) --e;
  return str.substr(b, e - b);
}

void MyUtil::webOpen(const std::string& url) { (void)rt::Platform::current().openUrl(url); }

void MyUtil::_review(const std::string& domain, int appID) {
  if (domain.empty()) return;
  webOpen(siteAddress(domain) + "/api_v1/review.php?app_id=" + std::to_string(appID));
}

std::string MyUtil::siteAddress(const std::string& domain) {
  // Searching backwards from position 0 can match only at the very start.
  return domain.rfind("https://", 0) == 0 ? domain : "http://" + domain;
}

rt::Point MyUtil::getGlobalPoint(const rt::DisplayObject& obj) { return obj.localToGlobal({0, 0}); }

}  // namespace qm
