/*
 * Forwards platform requests to SDL and the window, and passes the window's full-screen changes
 * back through a callback.
 */
#include "runtime/sdl/SdlPlatform.h"

#include <SDL.h>

#include "runtime/sdl/SdlWindow.h"

namespace rt {

SdlPlatform::SdlPlatform(SdlWindow& window) : window_(window) {
  // The callback captures this, so the destructor clears it; the window must therefore outlive
  // this object.
  window_.onFullscreenChanged = [this](bool on) { fullScreenChanged(on); };
}

SdlPlatform::~SdlPlatform() { window_.onFullscreenChanged = nullptr; }

bool SdlPlatform::fullScreen() const { return window_.isFullscreen(); }

void SdlPlatform::setFullScreen(bool on) { window_.setFullscreen(on); }

DeviceFacts SdlPlatform::deviceFacts() const {
  DeviceFacts f;
  f.screenWidth = window_.pixelWidth();
  f.screenHeight = window_.pixelHeight();
  f.osName = SDL_GetPlatform();
  f.maker = f.osName;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with a null language, so this test also covers an empty list.
    if (locales[0].language) f.language = locales[0].language;
    SDL_free(locales);
  }
  return f;
}

void SdlPlatform::setKeepAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool SdlPlatform::openUrl(const std::string& url) {
  std::string address = browserAddress(url);
  if (address.empty()) return false;
  // Recorded before the attempt, so it is kept even when SDL fails to open the address.
  lastUrl_ = address;
  // SDL starts the desktop's opener with the address as its one argument (no shell).
  return SDL_OpenURL(address.c_str()) == 0;
}

bool SdlPlatform::setClipboardText(const std::string& text) {
  // The base class gets the text first, whatever SDL then returns.
  Platform::setClipboardText(text);
  return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace rt
