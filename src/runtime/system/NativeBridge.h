// Native extensions by identifier, called by function name with a few plain values, as the
// platform's extension mechanism offers them. A platform registers what it has; asking for an
// identifier nobody registered fails, and callers take their "not supported" path.
// The desktop registers the share bridge "ane.kestovar.tweet.TweetANE": "tweet" (text, PNG bytes,
// width, height, "png") writes the picture to the user's pictures folder and puts the text on the
// clipboard.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

using BridgeValue = std::variant<std::monostate, bool, int64_t, std::string>;
using BridgeArgs = std::vector<BridgeValue>;
// A function's answer, or nullopt when the call failed (the bridge's error).
using BridgeCall = std::function<std::optional<BridgeValue>(const std::string& function, const BridgeArgs& args)>;

class NativeBridges {
 public:
  static void registerBridge(const std::string& id, BridgeCall call);
  static void unregisterBridge(const std::string& id);
  static bool has(const std::string& id);
  // nullopt when the bridge is missing or the call failed.
  static std::optional<BridgeValue> call(const std::string& id, const std::string& function, const BridgeArgs& args);
  // Registers the desktop's own bridges (idempotent).
  static void registerDesktopBridges();

 private:
  static std::map<std::string, BridgeCall>& table();
};

// Writes a PNG into the user's pictures folder as quillmere-<seconds>.png (-2, -3… beside one of the
// same second). Answers the file written, or nullopt with what failed and where in `why`.
std::optional<std::string> savePicture(const std::string& png, std::string& why);

// The desktop share: the PNG goes to the pictures folder as quillmere-<seconds>.png; the text to the
// clipboard. Answers the file written, or nullopt.
std::optional<std::string> desktopShare(const std::string& text, const std::string& png);

}  // namespace rt
