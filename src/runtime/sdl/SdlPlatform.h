// The desktop platform on SDL: device facts from the window and the system, keep-awake through the
// screen saver switch, and the system browser through SDL_OpenURL (never a shell).
#pragma once

#include "runtime/system/Platform.h"

namespace rt {

class SdlWindow;

class SdlPlatform : public Platform {
 public:
  explicit SdlPlatform(const SdlWindow& window) : window_(window) {}
  DeviceFacts deviceFacts() const override;
  void setKeepAwake(bool on) override;
  bool openUrl(const std::string& url) override;
  bool setClipboardText(const std::string& text) override;

 private:
  const SdlWindow& window_;
};

}  // namespace rt
