// The desktop platform on SDL: device facts from the window and the system, keep-awake through the
// screen saver switch, the system browser through SDL_OpenURL (never a shell), the clipboard and
// the window's full screen.
#pragma once

#include "runtime/system/Platform.h"

namespace rt {

class SdlWindow;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(SdlWindow& window);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;
  DeviceFacts deviceFacts() const override;
  void setKeepAwake(bool on) override;
  bool openUrl(const std::string& url) override;
  bool setClipboardText(const std::string& text) override;
  bool fullScreen() const override;
  void setFullScreen(bool on) override;

 private:
  SdlWindow& window_;
};

}  // namespace rt
