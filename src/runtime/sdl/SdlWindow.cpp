#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace rt {

namespace {
// The stage's name for a key (KeyNames.h), or "" for keys the game never sees.
std::string keyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_TAB: return "Tab";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_KP_0: return "0";
    default: break;
  }
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, char('0' + (k - SDLK_0)));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string(1, char('1' + (k - SDLK_KP_1)));
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('A' + (k - SDLK_a)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  return "";
}
}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int textureW = 0, textureH = 0;
  bool forceRedraw = true;

  ~Impl() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& config, int stageWidth, int stageHeight, std::string& error) {
  // Touches arrive as finger events; SDL's own mouse emulation would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->impl_ = std::make_unique<Impl>();
  w->stageW_ = stageWidth;
  w->stageH_ = stageHeight;

  double scale = config.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = std::min(usable.h * 0.92 / stageHeight, usable.w * 0.92 / stageWidth);
    scale = std::clamp(scale, 0.25, 4.0);
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      int(stageWidth * scale + 0.5), int(stageHeight * scale + 0.5), flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(w->impl_->window, stageWidth / 4, stageHeight / 4);
  w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_ACCELERATED);
  if (!w->impl_->renderer) w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!w->impl_->renderer) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return nullptr;
  }
  w->updateSize();
  return w;
}

SdlWindow::~SdlWindow() = default;

void SdlWindow::updateSize() {
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &pw, &ph);
  if (pw <= 0 || ph <= 0) SDL_GetWindowSize(impl_->window, &pw, &ph);
  if (pw == pixelW_ && ph == pixelH_ && impl_->texture) return;
  pixelW_ = std::max(1, pw);
  pixelH_ = std::max(1, ph);
  if (impl_->texture) SDL_DestroyTexture(impl_->texture);
  impl_->texture =
      SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixelW_, pixelH_);
  impl_->textureW = pixelW_;
  impl_->textureH = pixelH_;
  impl_->forceRedraw = true;
}

void SdlWindow::toggleFullscreen() {
  Uint32 f = SDL_GetWindowFlags(impl_->window);
  SDL_SetWindowFullscreen(impl_->window, (f & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlWindow::handleEvent(const void* raw, Runtime& runtime) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  Stage& stage = runtime.stage();
  auto toStage = [&](double windowX, double windowY) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    Point px{windowX * pixelW_ / std::max(1, ww), windowY * pixelH_ / std::max(1, wh)};
    return letterbox().toStage(px);
  };
  auto lifecycle = [&](bool active) {
    if (active == active_) return;
    active_ = active;
    stage.dispatchLifecycle(active ? Event::ACTIVATE : Event::DEACTIVATE);
  };
  switch (e.type) {
    case SDL_QUIT: return false;
    case SDL_APP_WILLENTERBACKGROUND: lifecycle(false); break;
    case SDL_APP_DIDENTERFOREGROUND: lifecycle(true); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: lifecycle(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: lifecycle(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: updateSize(); break;
        case SDL_WINDOWEVENT_EXPOSED: impl_->forceRedraw = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        Point p = toStage(e.button.x, e.button.y);
        stage.pointerDown(p.x, p.y);
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        Point p = toStage(e.button.x, e.button.y);
        stage.pointerUp(p.x, p.y);
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        Point p = toStage(e.motion.x, e.motion.y);
        stage.pointerMove(p.x, p.y);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the primary pointer until it lifts; others are ignored.
      if (e.type == SDL_FINGERDOWN && primaryFinger_ < 0) primaryFinger_ = e.tfinger.fingerId;
      if (e.tfinger.fingerId != primaryFinger_) break;
      int ww = 1, wh = 1;
      SDL_GetWindowSize(impl_->window, &ww, &wh);
      Point p = toStage(e.tfinger.x * ww, e.tfinger.y * wh);
      if (e.type == SDL_FINGERDOWN)
        stage.pointerDown(p.x, p.y);
      else if (e.type == SDL_FINGERMOTION)
        stage.pointerMove(p.x, p.y);
      else {
        stage.pointerUp(p.x, p.y);
        primaryFinger_ = -1;
      }
      break;
    }
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        toggleFullscreen();
      } else if (std::string name = keyName(e.key.keysym.sym); !name.empty()) {
        stage.keyDown(name);
      }
      break;
    default: break;
  }
  return true;
}

void SdlWindow::present(const Painter& paint) {
  if (!impl_->forceRedraw && renderRevision() == drawnRevision_) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(impl_->texture, nullptr, &pixels, &pitch) != 0) return;
  auto* bytes = static_cast<uint8_t*>(pixels);
  for (int row = 0; row < impl_->textureH; ++row) std::memset(bytes + size_t(row) * pitch, 0, size_t(pitch));
  Letterbox l = letterbox();
  if (paint) paint(bytes, impl_->textureW, impl_->textureH, pitch, l.stageToWindow());
  SDL_UnlockTexture(impl_->texture);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
  drawnRevision_ = renderRevision();
  impl_->forceRedraw = false;
}

bool SdlWindow::pumpEvents(Runtime& runtime, int timeoutMs) {
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, std::max(0, timeoutMs))) return true;
  if (!handleEvent(&e, runtime)) return false;
  while (SDL_PollEvent(&e))
    if (!handleEvent(&e, runtime)) return false;
  return true;
}

}  // namespace rt
