#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "runtime/system/DebugLog.h"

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
    case SDLK_PAGEUP: return "PageUp";
    case SDLK_PAGEDOWN: return "PageDown";
    case SDLK_LCTRL:
    case SDLK_RCTRL: return "Ctrl";
    case SDLK_KP_0: return "0";
    default: break;
  }
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, char('0' + (k - SDLK_0)));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string(1, char('1' + (k - SDLK_KP_1)));
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, char('A' + (k - SDLK_a)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  return "";
}
// The stage's name for a game controller button (KeyNames.h), or "" for buttons the game never sees.
const char* padName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "a";
    case SDL_CONTROLLER_BUTTON_B: return "b";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rb";
    default: return "";
  }
}
}  // namespace

struct SdlWindow::Impl {
  SDL_Window* window = nullptr;
  Presenter presenter = Presenter::Surface;
  bool fullRepaint = false;
  // Surface presenting: the window's surface last drawn into (SDL replaces it on a resize).
  SDL_Surface* surface = nullptr;
  // GL presenting, or a window surface whose pixels are not laid out as ours: the frame is
  // composed here and copied over rectangle by rectangle.
  Framebuffer frame;
  SDL_Surface* frameSurface = nullptr;  // a view of `frame` for blits
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool forceRedraw = true;
  std::vector<PixelRect> changed;
  std::vector<SDL_Rect> rects;
  // Game controllers plugged in, by joystick instance id; opened as they arrive, closed as they go.
  std::vector<std::pair<SDL_JoystickID, SDL_GameController*>> pads;
  bool padsReady = false;

  void openPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
      DebugLog::write(std::string("gamepad ") + std::to_string(deviceIndex) + " cannot be opened: " + SDL_GetError());
      return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    for (const auto& p : pads)
      if (p.first == id) {
        SDL_GameControllerClose(pad);  // already open: SDL reports pads present at start twice
        return;
      }
    pads.emplace_back(id, pad);
    const char* name = SDL_GameControllerName(pad);
    DebugLog::write(std::string("gamepad connected: ") + (name ? name : "(unnamed)"));
  }
  void closePad(SDL_JoystickID id) {
    for (auto it = pads.begin(); it != pads.end(); ++it)
      if (it->first == id) {
        SDL_GameControllerClose(it->second);
        pads.erase(it);
        DebugLog::write("gamepad disconnected");
        return;
      }
  }

  ~Impl() {
    for (const auto& p : pads) SDL_GameControllerClose(p.second);
    if (padsReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (frameSurface) SDL_FreeSurface(frameSurface);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
  // The frame buffer at this size, and a surface viewing it.
  void ensureFrame(int w, int h) {
    if (frame.width() == w && frame.height() == h && frameSurface) return;
    frame.resize(w, h);
    if (frameSurface) SDL_FreeSurface(frameSurface);
    frameSurface = SDL_CreateRGBSurfaceWithFormatFrom(frame.data(), w, h, 32, frame.stride(), SDL_PIXELFORMAT_ARGB8888);
    if (frameSurface) SDL_SetSurfaceBlendMode(frameSurface, SDL_BLENDMODE_NONE);
    forceRedraw = true;
  }
  void toSdlRects() {
    rects.clear();
    for (const PixelRect& r : changed) rects.push_back({r.x, r.y, r.width, r.height});
  }
};

namespace {
// False when the variable is unset; letter case is ignored.
bool environmentSays(const char* name, const char* value) {
  const char* v = SDL_getenv(name);
  return v && SDL_strcasecmp(v, value) == 0;
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const Config& given, int stageWidth, int stageHeight, std::string& error) {
  Config config = given;
  if (environmentSays("QUILLMERE_PRESENT", "gl")) config.presenter = Presenter::Gl;
  if (environmentSays("QUILLMERE_FULL_REPAINT", "1")) config.fullRepaint = true;
  // Touches arrive as finger events; SDL's own mouse emulation would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  // The window's surface is the platform's own pixels (X11 shared memory), not a GL texture
  // behind the scenes: the frame is composed on the CPU already.
  if (config.presenter == Presenter::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->impl_ = std::make_unique<Impl>();
  w->impl_->presenter = config.presenter;
  w->impl_->fullRepaint = config.fullRepaint;
  w->stageW_ = stageWidth;
  w->stageH_ = stageHeight;

  double scale = config.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = std::min(usable.h * 0.92 / stageHeight, usable.w * 0.92 / stageWidth);
    scale = std::clamp(scale, 0.25, 4.0);
  }
  int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
  int width = int(stageWidth * scale + 0.5), height = int(stageHeight * scale + 0.5);
  bool fullscreen = config.fullscreen;
  if (config.placement) fullscreen = fullscreen || config.placement->fullScreen;
  if (config.placement && config.placement->frame.width > 0 && config.placement->frame.height > 0) {
    std::vector<ScreenRect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
      SDL_Rect r{};
      if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    WindowPlacement p = WindowPlacement::clamped(*config.placement, displays, stageWidth / 4, stageHeight / 4);
    x = p.frame.x;
    y = p.frame.y;
    width = p.frame.width;
    height = p.frame.height;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->impl_->window = SDL_CreateWindow(config.title.c_str(), x, y, width, height, flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // The windowed frame asked for, also when the window opens full screen.
  if (x == SDL_WINDOWPOS_CENTERED) {
    SDL_Rect usable{0, 0, width, height};
    SDL_GetDisplayUsableBounds(0, &usable);
    x = usable.x + (usable.w - width) / 2;
    y = usable.y + (usable.h - height) / 2;
  }
  w->windowed_ = {x, y, width, height};
  if (!fullscreen) w->rememberFrame();
  SDL_SetWindowMinimumSize(w->impl_->window, stageWidth / 4, stageHeight / 4);
  // Gamepads are a bonus: without the subsystem the keyboard and pointer still play the whole game.
  // Pads present now arrive as device-added events, like those plugged in later.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0)
    w->impl_->padsReady = true;
  else
    DebugLog::write(std::string("no gamepad support: ") + SDL_GetError());
  if (config.presenter == Presenter::Gl) {
    w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_ACCELERATED);
    if (!w->impl_->renderer) w->impl_->renderer = SDL_CreateRenderer(w->impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!w->impl_->renderer) {
      error = std::string("cannot draw in the window: ") + SDL_GetError();
      return nullptr;
    }
  }
  w->updateSize();
  return w;
}

// Defined here because Impl is a complete type only in this file, and destroying impl_ needs that.
SdlWindow::~SdlWindow() = default;

void SdlWindow::updateSize() {
  int pw = 0, ph = 0;
  if (impl_->renderer)
    SDL_GetRendererOutputSize(impl_->renderer, &pw, &ph);
  else
    SDL_GetWindowSizeInPixels(impl_->window, &pw, &ph);
  // Falls back to the size in window units, and below to at least 1 x 1, so later scaling and
  // texture creation never see zero.
  if (pw <= 0 || ph <= 0) SDL_GetWindowSize(impl_->window, &pw, &ph);
  pw = std::max(1, pw);
  ph = std::max(1, ph);
  // One resize can arrive as both SIZE_CHANGED and RESIZED; the second finds the same size and
  // keeps the texture.
  if (pw == pixelW_ && ph == pixelH_) return;
  pixelW_ = pw;
  pixelH_ = ph;
  impl_->surface = nullptr;  // SDL makes a new one at the new size
  if (impl_->renderer) {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    // A texture cannot change size, so it is replaced. The new one has no picture yet, which
    // forceRedraw below makes up for.
    impl_->texture =
        SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pixelW_, pixelH_);
  }
  impl_->forceRedraw = true;
}

bool SdlWindow::isFullscreen() const {
  return coveringDisplay_ ||
         (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::toggleFullscreen() { setFullscreen(!isFullscreen()); }

// On X11 a full-screen request is a message to the window manager; with none running, SDL reports
// the new size while the window keeps its old one, and the frame is drawn for a window that is not
// there. A window that asked for a border and has none has no window manager around it.
bool SdlWindow::withoutWindowManager() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "x11") != 0) return false;
  if (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN)) return false;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(impl_->window, &top, &left, &bottom, &right) != 0) return false;
  return top == 0 && left == 0 && bottom == 0 && right == 0;
}

void SdlWindow::setFullscreen(bool on) {
  if (on == isFullscreen()) return;
  if (on) rememberFrame();
  if (on ? withoutWindowManager() : coveringDisplay_) {
    // Nobody else moves the window: it covers its display itself, and comes back to its frame.
    if (on) {
      SDL_Rect d{0, 0, 0, 0};
      int index = SDL_GetWindowDisplayIndex(impl_->window);
      if (SDL_GetDisplayBounds(index < 0 ? 0 : index, &d) != 0) {
        DebugLog::write(std::string("full screen could not be entered: ") + SDL_GetError());
        return;
      }
      SDL_SetWindowPosition(impl_->window, d.x, d.y);
      SDL_SetWindowSize(impl_->window, d.w, d.h);
    } else {
      SDL_SetWindowSize(impl_->window, windowed_.width, windowed_.height);
      SDL_SetWindowPosition(impl_->window, windowed_.x, windowed_.y);
    }
    coveringDisplay_ = on;
  } else if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    DebugLog::write(std::string("full screen could not be ") + (on ? "entered: " : "left: ") + SDL_GetError());
    return;
  }
  updateSize();
  if (onFullscreenChanged) onFullscreenChanged(on);
}

void SdlWindow::rememberFrame() {
  if (isFullscreen()) return;
  Uint32 f = SDL_GetWindowFlags(impl_->window);
  if (f & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;  // the frame to come back to stays
  ScreenRect r;
  SDL_GetWindowPosition(impl_->window, &r.x, &r.y);
  SDL_GetWindowSize(impl_->window, &r.width, &r.height);
  // The position is the inside's, but a window manager places a new window by its frame: kept as the
  // frame's, so that the window comes back where it was instead of a title bar lower each time.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(impl_->window, &top, &left, &bottom, &right) == 0) {
    r.x -= left;
    r.y -= top;
  }
  if (r.width > 0 && r.height > 0) windowed_ = r;
}

WindowPlacement SdlWindow::placement() const { return {windowed_, isFullscreen()}; }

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
        case SDL_WINDOWEVENT_RESIZED:
          updateSize();
          rememberFrame();
          break;
        case SDL_WINDOWEVENT_MOVED: rememberFrame(); break;
        case SDL_WINDOWEVENT_EXPOSED: impl_->forceRedraw = true; break;
        default: break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // The middle button hides the dialogue frame and the header, as H does.
      if (e.button.button == SDL_BUTTON_MIDDLE && e.button.which != SDL_TOUCH_MOUSEID) stage.keyDown("H");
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
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID && e.wheel.y != 0) {
        // Taken as the system reports it: a "natural scrolling" setting moves the list as in other programs.
        double dy = e.wheel.y;
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        Point p = toStage(mx, my);
        stage.wheel(p.x, p.y, dy);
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
      } else if (std::string name = keyName(e.key.keysym.sym); name == "Ctrl") {
        stage.keyDown(name);  // held: its release comes as a key up
      } else if (!name.empty()) {
        stage.keyDown((e.key.keysym.mod & KMOD_SHIFT) != 0 ? "Shift+" + name : name);
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_LCTRL || e.key.keysym.sym == SDLK_RCTRL) stage.keyUp("Ctrl");
      break;
    case SDL_CONTROLLERDEVICEADDED: impl_->openPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: impl_->closePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const char* name = padName(e.cbutton.button); *name) stage.padButton(name);
      break;
    default: break;
  }
  return true;
}

void SdlWindow::present(const Painter& paint) {
  // Nothing in the tree changed: nothing is drawn, copied or presented.
  if (!impl_->forceRedraw && renderRevision() == drawnRevision_) return;
  if (impl_->renderer)
    presentThroughRenderer(paint);
  else
    presentToSurface(paint);
  drawnRevision_ = renderRevision();
}

void SdlWindow::presentToSurface(const Painter& paint) {
  SDL_Surface* s = SDL_GetWindowSurface(impl_->window);
  if (!s) {
    // Nothing to draw into now (a window being resized); tried again on the next frame.
    DebugLog::write(std::string("window surface unavailable: ") + SDL_GetError());
    return;
  }
  // A different surface does not hold the last frame, so painting only the changed regions would
  // leave the rest of it wrong.
  if (s != impl_->surface) {
    impl_->surface = s;
    impl_->forceRedraw = true;
  }
  Uint32 format = s->format->format;
  // ARGB8888 and XRGB8888 (SDL's RGB888) keep pixels exactly as our frames do.
  bool direct = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  bool whole = impl_->forceRedraw || impl_->fullRepaint;
  impl_->changed.clear();
  // Fitted to the surface's own size, which is what gets painted, rather than to pixelW_ and
  // pixelH_, which change only in updateSize().
  Letterbox l = Letterbox::fit(s->w, s->h, stageW_, stageH_);
  if (direct) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    Framebuffer view = Framebuffer::view(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch);
    if (paint) paint(view, l.stageToWindow(), whole, impl_->changed);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  } else {
    impl_->ensureFrame(s->w, s->h);
    // ensureFrame may have just made a new buffer and set forceRedraw, after whole was worked out
    // above.
    whole = whole || impl_->forceRedraw;
    if (paint) paint(impl_->frame, l.stageToWindow(), whole, impl_->changed);
    for (const PixelRect& r : impl_->changed) {
      SDL_Rect rect{r.x, r.y, r.width, r.height};
      // The blit converts to the window's pixel format. Frame and surface have the same size, so
      // one rectangle serves for both.
      SDL_BlitSurface(impl_->frameSurface, &rect, s, &rect);
    }
  }
  impl_->forceRedraw = false;
  if (impl_->changed.empty()) return;
  impl_->toSdlRects();
  SDL_UpdateWindowSurfaceRects(impl_->window, impl_->rects.data(), int(impl_->rects.size()));
  reportFirstFrame();
}

void SdlWindow::presentThroughRenderer(const Painter& paint) {
  if (!impl_->texture) return;
  // Comes before whole is computed, because a new buffer sets forceRedraw and must then be painted
  // completely.
  impl_->ensureFrame(pixelW_, pixelH_);
  bool whole = impl_->forceRedraw || impl_->fullRepaint;
  impl_->changed.clear();
  if (paint) paint(impl_->frame, letterbox().stageToWindow(), whole, impl_->changed);
  // The back buffer is undefined after a flip: the whole texture is copied each time, but only
  // the changed rectangles are uploaded into it.
  if (impl_->changed.empty() && !impl_->forceRedraw) return;
  impl_->forceRedraw = false;
  for (const PixelRect& r : impl_->changed) {
    SDL_Rect rect{r.x, r.y, r.width, r.height};
    // SDL wants the address of the rectangle's first pixel plus the stride of the full frame. At 4
    // bytes a pixel and a stride of 3200, x = 10 and y = 2 start at byte 2 * 3200 + 40 = 6440.
    const auto* first =
        reinterpret_cast<const uint8_t*>(impl_->frame.data()) + size_t(r.y) * impl_->frame.stride() + size_t(r.x) * 4;
    SDL_UpdateTexture(impl_->texture, &rect, first, impl_->frame.stride());
  }
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
  reportFirstFrame();
}

// For the launch benchmark: with QUILLMERE_LAUNCH_NS set to the CLOCK_MONOTONIC time of the
// launch, the first frame on screen is reported on stderr.
void SdlWindow::reportFirstFrame() {
  if (firstFrameShown_) return;
  // Set before the variable is looked up, so later frames return at once whether or not a report
  // was asked for.
  firstFrameShown_ = true;
  const char* launch = SDL_getenv("QUILLMERE_LAUNCH_NS");
  if (!launch) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // Both times are in nanoseconds: a launch at 1.20e9 and a clock of 1 s and 450000000 ns give 250
  // ms.
  double ms = (double(now.tv_sec) * 1e9 + double(now.tv_nsec) - std::strtod(launch, nullptr)) / 1e6;
  std::fprintf(stderr, "quillmere: first frame on screen %.1f ms after launch\n", ms);
}

// Waits up to timeoutMs for a first event, then handles everything already queued without waiting
// again. A timeout of 0 only polls. False means the window was asked to close; running out of time
// is not an error and returns true.
bool SdlWindow::pumpEvents(Runtime& runtime, int timeoutMs) {
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, std::max(0, timeoutMs))) return true;
  if (!handleEvent(&e, runtime)) return false;
  while (SDL_PollEvent(&e))
    if (!handleEvent(&e, runtime)) return false;
  return true;
}

}  // namespace rt
