/*
 * Keeps one process-wide map from identifiers to bridge functions and supplies the desktop's share
 * bridge. A call passes the function name and arguments on as they came, so each bridge has to
 * check them itself. The share bridge runs desktopShare, which saves the picture through
 * savePicture and then hands the text to the current Platform's clipboard.
 */
#include "runtime/system/NativeBridge.h"

#include <filesystem>
#include <fstream>

#include "runtime/system/DebugLog.h"
#include "runtime/system/Platform.h"
#include "runtime/system/Runtime.h"

namespace rt {

// Built on first use, so registering from another file's static initialiser does not depend on
// initialisation order.
std::map<std::string, BridgeCall>& NativeBridges::table() {
  static std::map<std::string, BridgeCall> t;
  return t;
}

// Assignment replaces an earlier bridge of the same identifier, which makes repeated registration
// harmless.
void NativeBridges::registerBridge(const std::string& id, BridgeCall call) { table()[id] = std::move(call); }
void NativeBridges::unregisterBridge(const std::string& id) { table().erase(id); }
bool NativeBridges::has(const std::string& id) { return table().count(id) > 0; }

std::optional<BridgeValue> NativeBridges::call(const std::string& id, const std::string& function,
                                               const BridgeArgs& args) {
  auto it = table().find(id);
  if (it == table().end()) return std::nullopt;
  return it->second(function, args);
}

std::optional<std::string> savePicture(const std::string& png, std::string& why) {
  std::string dir = Platform::current().picturesDir();
  if (dir.empty()) {
    why = "no pictures folder (set HOME or XDG_PICTURES_DIR)";
    return std::nullopt;
  }
  if (png.empty()) {
    why = "no picture to write";
    return std::nullopt;
  }
  std::error_code ec;
  // The error code is not looked at: if the folder cannot be used, opening the file fails and the
  // check after close reports it.
  std::filesystem::create_directories(dir, ec);
  int64_t now = Runtime::currentOrNull() ? Runtime::current().clock().epochSeconds() : 0;
  std::string path = dir + "/quillmere-" + std::to_string(now) + ".png";
  for (int n = 2; std::filesystem::exists(path) && n < 100; ++n)
    path = dir + "/quillmere-" + std::to_string(now) + "-" + std::to_string(n) + ".png";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(png.data(), std::streamsize(png.size()));
  // Closed before the check, so that a failure to flush the last buffered bytes counts too.
  out.close();
  if (!out) {
    why = "cannot write " + path;
    return std::nullopt;
  }
  return path;
}

std::optional<std::string> desktopShare(const std::string& text, const std::string& png) {
  Platform& p = Platform::current();
  std::optional<std::string> written;
  // A skipped or failed picture does not stop the text from reaching the clipboard, and a refused
  // clipboard is only logged: the answer speaks for the picture alone.
  if (!p.picturesDir().empty() && !png.empty()) {
    std::string why;
    written = savePicture(png, why);
    if (!written) DebugLog::write("share: " + why);
  }
  if (!p.setClipboardText(text)) DebugLog::write("share: the clipboard refused the text");
  return written;
}

void NativeBridges::registerDesktopBridges() {
  registerBridge("ane.kestovar.tweet.TweetANE",
                 [](const std::string& fn, const BridgeArgs& args) -> std::optional<BridgeValue> {
                   if (fn != "tweet" || args.size() < 2) return std::nullopt;
                   auto* text = std::get_if<std::string>(&args[0]);
                   auto* png = std::get_if<std::string>(&args[1]);
                   if (!text || !png) return std::nullopt;
                   std::optional<std::string> path = desktopShare(*text, *png);
                   // An empty string says the share ran but wrote no file; nullopt is kept for
                   // calls with the wrong function or arguments.
                   return BridgeValue(path.value_or(""));
                 });
}

}  // namespace rt
