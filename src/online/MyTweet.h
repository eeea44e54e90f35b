// Share: the line just spoken, with a picture and the game's address, through the device's
// native share bridge, or the maker's web share page where there is none (iOS without support, or
// Windows). Fire and forget: nothing is shown when it fails. Without a server host the web share
// page is not opened (the native bridge still shares).
#pragma once

#include <string>

namespace rt {
class Framebuffer;
}

namespace qm {

// The two share bridges by their extension identifiers.
class TweetANE {
 public:
  static constexpr const char* ID = "ane.kestovar.tweet.TweetANE";
  bool tweet_img(const std::string& text, const rt::Framebuffer& picture);
};

class TweetANEiOS {
 public:
  static constexpr const char* ID = "ane.kestovar.tweetiOS.TweetiOSANE";
  // False on devices other than iOS without asking the library, and false when the call fails.
  bool isSupported();
  bool tweet_img(const std::string& text, const rt::Framebuffer& picture);
};

class MyTweet {
 public:
  MyTweet(std::string domain, std::string appName, const std::string& appPrefix);

  // The share text: appName, str, "游戏→" and the game's page, one per line; without a server host
  // only appName and str.
  std::string shareText(const std::string& str) const;
  // The web share page for that text (empty without a server host).
  std::string webShareUrl(const std::string& text) const;
  void _send_for_image(const std::string& str, const rt::Framebuffer& bitmapdata);

  std::string domain, appName, sitePath;  // sitePath: "qp-" + appPrefix
  TweetANE tweet;
  TweetANEiOS tweetiOS;
};

}  // namespace qm
