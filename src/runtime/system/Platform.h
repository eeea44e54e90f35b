// What the program asks of the machine beyond drawing and sound: device facts, keep-awake, the
// system browser and leaving. The window backend installs a real one; headless runs and tests use
// the default, which answers with fixed facts and opens nothing.
#pragma once

#include <functional>
#include <string>

namespace rt {

struct DeviceFacts {
  int screenWidth = 640;  // pixels of the area the stage is shown in
  int screenHeight = 960;
  std::string osName = "Linux";
  std::string maker = "Linux";
  std::string language = "en";
};

class Platform {
 public:
  virtual ~Platform() = default;
  virtual DeviceFacts deviceFacts() const { return facts_; }
  virtual void setKeepAwake(bool) {}
  // Opens an http or https address in the system browser. Anything else is refused (false).
  virtual bool openUrl(const std::string& url);
  // What reaches the system browser, as one argument: the address with its non-ASCII bytes
  // percent-encoded, when it is then an http or https address with a host and nothing a shell or
  // an option parser could read as more than an address; "" otherwise.
  static std::string browserAddress(const std::string& url);
  // Asks the loop to end after the current tick with this exit status.
  virtual void requestExit(int status) {
    exitRequested_ = true;
    exitStatus_ = status;
  }
  bool exitRequested() const { return exitRequested_; }
  void clearExitRequest() { exitRequested_ = false; }
  int exitStatus() const { return exitStatus_; }

  // Puts text on the system clipboard (the default platform keeps it for tests). False on failure.
  virtual bool setClipboardText(const std::string& text) {
    clipboard_ = text;
    return true;
  }
  const std::string& clipboardText() const { return clipboard_; }
  // The window's full-screen state. The default platform (headless, tests) only remembers it.
  virtual bool fullScreen() const { return fullScreen_; }
  virtual void setFullScreen(bool on) {
    if (on == fullScreen_) return;
    fullScreen_ = on;
    fullScreenChanged(on);
  }
  // Told whenever full screen comes or goes, asked for by the game or by the player's own key.
  std::function<void(bool fullScreen)> onFullScreenChange;
  // The user's pictures folder: as set, else $XDG_PICTURES_DIR, else ~/Pictures ("" when unknown).
  std::string picturesDir() const;
  void setPicturesDir(std::string dir) { picturesDir_ = std::move(dir); }
  // The application's descriptor (app.xml) as shipped; the root sets it at start-up.
  const std::string& applicationDescriptor() const { return descriptor_; }
  void setApplicationDescriptor(std::string text) { descriptor_ = std::move(text); }

  void setFacts(const DeviceFacts& f) { facts_ = f; }
  // Addresses the default platform was asked to open (tests read them).
  const std::string& lastOpenedUrl() const { return lastUrl_; }

  static Platform& current();
  // Installs a platform (null restores the default one).
  static void install(Platform* p);

 protected:
  static bool isWebAddress(const std::string& url);
  void fullScreenChanged(bool on) {
    if (onFullScreenChange) onFullScreenChange(on);
  }
  std::string lastUrl_;
  std::string clipboard_;

 private:
  DeviceFacts facts_;
  std::string picturesDir_, descriptor_;
  bool exitRequested_ = false;
  bool fullScreen_ = false;
  int exitStatus_ = 0;
};

}  // namespace rt
