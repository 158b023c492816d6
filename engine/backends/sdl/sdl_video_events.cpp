// sdl_video_events.cpp — the window's events, polled at the start of every frame before the
// input system applies them: the mouse's left button feeds the pointer, every finger is fed by
// its id (Input decides which one is the pointer), Escape and the Android Back key feed
// Key::Escape, Space feeds Key::Space, resizes keep Screen current, the app's life (a phone's
// events, the window's focus) reaches the Application, and closing the window quits.
#include <SDL.h>

#include <optional>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace sg {

namespace {

// Mouse coordinates come in window points; the game draws in drawable pixels (high DPI).
Vec2 toPixels(Uint32 windowId, float x, float y) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
  int ww = 0, wh = 0, dw = 0, dh = 0;
  if (!w || !r) return {x, y};
  SDL_GetWindowSize(w, &ww, &wh);
  if (SDL_GetRendererOutputSize(r, &dw, &dh) != 0 || ww <= 0 || wh <= 0) return {x, y};
  return {x * dw / ww, y * dh / wh};
}

AppLife appLifeOf(Uint32 type) {
  switch (type) {
    case SDL_APP_WILLENTERBACKGROUND: return AppLife::WillEnterBackground;
    case SDL_APP_DIDENTERBACKGROUND: return AppLife::DidEnterBackground;
    case SDL_APP_WILLENTERFOREGROUND: return AppLife::WillEnterForeground;
    case SDL_APP_DIDENTERFOREGROUND: return AppLife::DidEnterForeground;
    case SDL_APP_LOWMEMORY: return AppLife::LowMemory;
    default: return AppLife::Terminating;
  }
}

std::optional<Key> keyOf(SDL_Keycode sym) {
  if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) return Key::Escape;
  if (sym == SDLK_SPACE) return Key::Space;
  return std::nullopt;
}

void refreshScreen(Uint32 windowId) {
  SDL_Window* w = SDL_GetWindowFromID(windowId);
  SDL_Renderer* r = w ? SDL_GetRenderer(w) : nullptr;
  int dw = 0, dh = 0;
  if (r && SDL_GetRendererOutputSize(r, &dw, &dh) == 0 && dw > 0 && dh > 0) Screen::current() = {dw, dh};
}

}  // namespace

class SdlVideoEvents final : public EngineSystem {
 public:
  explicit SdlVideoEvents(Engine&) {}

  void beginFrame() override {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    Input& in = Input::current();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          if (Application* app = Engine::tryGet() ? &Engine::get().app() : nullptr) app->quit();
          break;
        // A phone's own word on the app's life; the desktop's focus below takes the same path.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
        case SDL_APP_LOWMEMORY:
        case SDL_APP_TERMINATING:
          if (Engine* engine = Engine::tryGet()) engine->app().lifeEvent(appLifeOf(e.type));
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) refreshScreen(e.window.windowID);
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            if (Engine* engine = Engine::tryGet()) engine->app().setFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
          if (e.type == SDL_MOUSEBUTTONDOWN) in.feedPointerDown(toPixels(e.button.windowID, e.button.x, e.button.y));
          else in.feedPointerUp(toPixels(e.button.windowID, e.button.x, e.button.y));
          break;
        case SDL_MOUSEMOTION:
          if (e.motion.which == SDL_TOUCH_MOUSEID) break;
          in.feedPointerMove(toPixels(e.motion.windowID, e.motion.x, e.motion.y));
          break;
        case SDL_FINGERDOWN:
          in.feedFingerDown(static_cast<FingerId>(e.tfinger.fingerId), fingerPoint(e));
          break;
        case SDL_FINGERMOTION:
          in.feedFingerMove(static_cast<FingerId>(e.tfinger.fingerId), fingerPoint(e));
          break;
        case SDL_FINGERUP:
          in.feedFingerUp(static_cast<FingerId>(e.tfinger.fingerId), fingerPoint(e));
          break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
          if (e.key.repeat) break;
          if (auto key = keyOf(e.key.keysym.sym)) {
            if (e.type == SDL_KEYDOWN) in.feedKeyDown(*key);
            else in.feedKeyUp(*key);
          }
          break;
        default:
          break;
      }
    }
  }

 private:
  // Finger positions are fractions of the window; the drawable is what the game sees.
  static Vec2 fingerPoint(const SDL_Event& e) {
    const Screen& s = Screen::current();
    return {e.tfinger.x * s.width, e.tfinger.y * s.height};
  }
};

// Before input (100), so events polled this frame count in this frame.
SG_ENGINE_SYSTEM(SdlVideoEvents, 90);

}  // namespace sg
