#include "app/web/browser_game.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <iostream>
#include <string>

#include "app/web/saved_files_sync.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scenario/scenario_runner.h"
#include "engine/store/store.h"
#include "platform/analytics/analytics_sdk.h"
#include "platform/mobile_ads/mobile_ads.h"

namespace sg::web {

namespace {

struct BrowserGame {
  std::unique_ptr<Engine> engine;
  double maxSeconds = 0;
  SavedFilesSync saved;
  bool drawn = false;
  bool hidden = false;
  // Resolves object references to screen points for the page (touch tests aim with it).
  std::unique_ptr<ScenarioRunner> aim;
};

BrowserGame* gGame = nullptr;

void finish() {
  emscripten_cancel_main_loop();
  BrowserGame* game = gGame;
  gGame = nullptr;
  game->engine->app().quit();
  if (game->engine->hasStore()) game->engine->store().flush();
  game->aim.reset();
  game->engine.reset();
  log::shutdown();
  reportExit(0);
  delete game;
}

// After a frame: the page hears of the first, the saved files are looked at, and a game that
// ended stops the loop.
void afterFrame(BrowserGame& game) {
  if (!game.drawn) {
    game.drawn = true;
    EM_ASM({ if (Module.sgFirstFrame) Module.sgFirstFrame(); });
  }
  game.saved.afterFrame();
  if (game.engine->app().quitRequested() ||
      (game.maxSeconds > 0 && game.engine->time().gameTime >= game.maxSeconds))
    finish();
}

void frame() {
  BrowserGame& game = *gGame;
  game.engine->frame();
  EM_ASM({ Module.sgFrames = (Module.sgFrames || 0) + 1; });
  afterFrame(game);
}

// The page is about to hide (or close): a touch that came since the last frame is played in
// one more frame now, or it would be lost with the page, and what it saved is written
// back at once.
void beforeHiding() {
  if (!gGame || gGame->hidden) return;
  gGame->hidden = true;
  frame();
  if (!gGame) return;  // that frame ended the game
  gGame->engine->saveNow();
  SavedFilesSync::writeBackNow();
}

// Hidden, no animation frames come; the loop is paused outright so that the first frame
// back does not count the time away (beyond the engine's longest frame), the page stops the
// sound, and what is saved is written back in case the tab is closed next. The ads SDK
// hears of it as of an app moving to the background and back.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (!gGame) return EM_FALSE;
  if (event->hidden) {
    if (gGame->hidden) return EM_FALSE;
    log::info("the page is hidden: the game pauses");
    beforeHiding();
    if (!gGame) return EM_FALSE;
    // The same path as a phone sending the app away: saves flushed, sound and clock held.
    gGame->engine->app().setFocus(false);
    emscripten_pause_main_loop();
    ads::AppStateEventNotifier::notify(ads::AppState::Background);
  } else {
    if (!gGame->hidden) return EM_FALSE;
    gGame->hidden = false;
    log::info("the page is shown again: the game goes on");
    gGame->engine->app().setFocus(true);
    emscripten_resume_main_loop();
    ads::AppStateEventNotifier::notify(ads::AppState::Foreground);
  }
  return EM_FALSE;
}

}  // namespace

void runInBrowser(std::unique_ptr<Engine> engine, double maxSeconds) {
  gGame = new BrowserGame{.engine = std::move(engine), .maxSeconds = maxSeconds};
  // The page's wish for less motion (prefers-reduced-motion): calm mode comes on by itself.
  if (EM_ASM_INT({ return typeof matchMedia === 'function' && matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; }))
    gGame->engine->app().setPrefersReducedMotion(true);
  if (gGame->engine->hasStore()) {
    std::filesystem::path store = gGame->engine->store().file();
    gGame->saved.watch(store);
    gGame->saved.watch(store.string() + "-wal");
    // A browser that keeps nothing for the page: the grown-ups' corner says so.
    EM_ASM({
      if (Module.sgStorage && !Module.sgStorage.kept)
        Module.ccall('sg_saved_progress', null, ['number', 'string'], [3, Module.sgStorage.why]);
    });
  }
  if (auto events = analytics::AnalyticsSdk::eventsFile(); !events.empty()) gGame->saved.watch(events);
  gGame->aim = std::make_unique<ScenarioRunner>(*gGame->engine, ScenarioScript{}, ScenarioRunOptions{});
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  // 0: the browser's animation frames set the pace; true: main's stack is left behind.
  emscripten_set_main_loop(frame, 0, true);
  __builtin_unreachable();
}

void reportExit(int status) {
  SavedFilesSync::writeBackNow();
  std::cout << "sparkle-garage exited with " << status << std::endl;
  EM_ASM({ if (Module.sgExit) Module.sgExit($0); }, status);
}

}  // namespace sg::web

// The page asks where an object is on the screen, in canvas pixels: "x,y", or "" with the
// reason in the debug log when there is no such object or it has no point (a test asks
// until it is there: no game error).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sg_screen_point(const char* ref) {
  static std::string answer;
  answer.clear();
  if (!sg::web::gGame) return answer.c_str();
  try {
    sg::Vec2 p = sg::web::gGame->aim->screenPoint(ref);
    answer = std::to_string(p.x) + "," + std::to_string(p.y);
  } catch (const std::exception& e) {
    sg::log::debug(std::string("no screen point for ") + ref + ": " + e.what());
  }
  return answer.c_str();
}

// The scene the game shows now ("" before the first one opens).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sg_scene_name() {
  static std::string answer;
  answer = sg::web::gGame ? sg::web::gGame->engine->scenes().activeName() : std::string();
  return answer.c_str();
}

// How the page's last write-back of the saved files went (pre.js): 0 kept, 1 refused for want
// of room, 2 refused otherwise (or no answer in time); 3: the page keeps nothing at all.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_saved_progress(int outcome, const char* why) {
  using sg::Store;
  if (!sg::web::gGame || !sg::web::gGame->engine->hasStore()) return;
  Store& store = sg::web::gGame->engine->store();
  const std::string reason = why ? why : "";
  switch (outcome) {
    case 0: store.keptByPlatform(Store::Kept::Yes, reason); break;
    case 1: store.keptByPlatform(Store::Kept::NoRoom, reason); break;
    case 2: store.keptByPlatform(Store::Kept::Refused, reason); break;
    case 3: store.platformKeepsNothing(reason); return;
    default: sg::log::error("the page reported an unknown write-back outcome " + std::to_string(outcome)); return;
  }
  sg::web::gGame->saved.writtenBack(outcome == 0);
}

// The page is going away (pagehide): the last touches played and saved first.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_before_hiding() { sg::web::beforeHiding(); }

// The browser took the graphics context away; frames go on drawing into nothing meanwhile.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_graphics_lost() {
  sg::log::info("the graphics context is lost: the game waits for it to come back");
}

// It is back, empty: the video backend makes its renderer and every picture again.
extern "C" EMSCRIPTEN_KEEPALIVE void sg_graphics_restored() {
  sg::log::info("the graphics context is back: the pictures are made again");
  SDL_Event reset{};
  reset.type = SDL_RENDER_DEVICE_RESET;
  if (SDL_PushEvent(&reset) < 0) sg::log::error(std::string("the graphics could not be made again: ") + SDL_GetError());
}

// The value a scenario reference names, as `print` writes it ("" with the reason in the debug log).
extern "C" EMSCRIPTEN_KEEPALIVE const char* sg_value(const char* ref) {
  static std::string answer;
  answer.clear();
  if (!sg::web::gGame) return answer.c_str();
  try {
    answer = sg::web::gGame->aim->resolve(ref).text();
  } catch (const std::exception& e) {
    sg::log::debug(std::string("no value for ") + ref + ": " + e.what());
  }
  return answer.c_str();
}
