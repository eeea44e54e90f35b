/*
 * Builds the share text and sends it by one of three routes: the iOS bridge when it reports
 * support, the other bridge on devices that are neither iOS nor Windows, and otherwise a web page
 * opened by address. The picture travels as PNG on the bridge routes and is left out on the web
 * route. Devices are told apart by substrings of the platform's device facts.
 */
#include "online/MyTweet.h"

#include <exception>

#include "runtime/net/HttpClient.h"
#include "runtime/render/Framebuffer.h"
#include "runtime/system/DebugLog.h"
#include "runtime/system/NativeBridge.h"
#include "runtime/system/Platform.h"
#include "util/MyUtil.h"

namespace qm {

namespace {
bool isIOS() { return rt::Platform::current().deviceFacts().maker.find("iOS") != std::string::npos; }
bool isWindows() { return rt::Platform::current().deviceFacts().osName.find("Windows") != std::string::npos; }
}  // namespace

bool TweetANE::tweet_img(const std::string& text, const rt::Framebuffer& picture) {
  std::string png = picture.encodePng();
  // Any value in the answer counts as success, whatever it holds; an empty answer gives false.
  return rt::NativeBridges::call(ID, "tweet",
                                 {text, png, int64_t(picture.width()), int64_t(picture.height()), std::string("png")})
      .has_value();
}

bool TweetANEiOS::isSupported() {
  if (!isIOS()) return false;
  auto answer = rt::NativeBridges::call(ID, "isSupported", {});
  // An answer of another type than bool makes get_if return null, which reads as unsupported.
  auto* b = answer ? std::get_if<bool>(&*answer) : nullptr;
  return b && *b;
}

bool TweetANEiOS::tweet_img(const std::string& text, const rt::Framebuffer& picture) {
  return rt::NativeBridges::call(ID, "tweetWithTextImage", {text, picture.encodePng()}).has_value();
}

MyTweet::MyTweet(std::string domain_, std::string appName_, const std::string& appPrefix)
    : domain(std::move(domain_)), appName(std::move(appName_)), sitePath("qp-" + appPrefix) {}

std::string MyTweet::shareText(const std::string& str) const {
  // With appName "A", str "hi" and appPrefix "x" the result is "A", "hi" and a third line ending
  // in "/qp-x".
  std::string text = appName + "\n" + str;
  // Without a server host there is no page to point to.
  if (!domain.empty()) text += "\n游戏→" + MyUtil::siteAddress(domain) + "/" + sitePath;
  return text;
}

std::string MyTweet::webShareUrl(const std::string& text) const {
  if (domain.empty()) return "";
  // The text holds line breaks and Chinese characters, so it is encoded to remain a single query
  // value.
  return MyUtil::siteAddress(domain) + "/api_v1/tw_common.php?in_msg=" + rt::percentEncode(text);
}

void MyTweet::_send_for_image(const std::string& str, const rt::Framebuffer& bitmapdata) {
  try {
    std::string text = shareText(str);
    if (tweetiOS.isSupported()) {
      tweetiOS.tweet_img(text, bitmapdata);
    } else if (!isIOS() && !isWindows()) {
      if (!tweet.tweet_img(text, bitmapdata)) rt::DebugLog::write("share: the share bridge did not answer");
    } else if (std::string url = webShareUrl(text); !url.empty()) {
      // Reached on Windows, and on iOS without support.
      rt::Platform::current().openUrl(url);
    }
  } catch (const std::exception& e) {
    rt::DebugLog::write(std::string("share: ") + e.what());
  }
}

}  // namespace qm
