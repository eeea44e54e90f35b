// Small shared functions: cache-busting random numbers, trimming, opening a web page in the system
// browser, the review page, the stage position of an object. No state beyond the random source.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace qm {

class MyUtil {
 public:
  // A uniformly drawn integer from nMin to nMax inclusive.
  static int xGetRandom(int nMin, int nMax);
  // Makes the random source repeatable (headless runs and tests).
  static void seedRandom(uint64_t seed);
  // Without leading and trailing blanks, line feeds and carriage returns; tabs stay.
  static std::string trim(const std::string& str);
  // Opens an http or https address in the system browser; anything else, or a failure, is ignored.
  static void webOpen(const std::string& url);
  // The maker's review redirect page on `domain` for the application `appID` (nothing when no server
  // host is set).
  static void _review(const std::string& domain, int appID);
  static rt::Point getGlobalPoint(const rt::DisplayObject& obj);
  // The root address of the maker's site on `domain`: a bare host is reached over plain http, a host
  // written with "https://" (the settings' https = yes) over https.
  static std::string siteAddress(const std::string& domain);
};

}  // namespace qm
