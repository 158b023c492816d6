// main.cpp — starts Sparkle Garage: reads the flags, opens the log and the store, then plays
// the game from its first scene, or a scenario under --script.
#include <iostream>

#include "app/command_line.h"
#include "engine/app/random.h"
#include "engine/audio/audio_system.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scenario/monkey.h"
#include "engine/scenario/scenario_runner.h"
#include "game/state/game_manager.h"
#include "platform/daily_rewards/calendar_date.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_game.h"
#endif

namespace {
constexpr int kPlaneFlightScene = 7;
}

int main(int argc, char** argv) {
  sg::ParseOutcome parsed = sg::parseCommandLine(argc, argv);
  if (!parsed.options) return parsed.exitCode;
  const sg::LaunchOptions& o = *parsed.options;

  // A malformed scenario runs nothing, not even the engine.
  std::optional<sg::ScenarioScript> script;
  if (!o.script.empty()) {
    try {
      script = sg::readScenario(o.script);
    } catch (const sg::ScenarioParseError& e) {
      std::cerr << e.what() << std::endl;
      return 2;
    }
  }

  sg::log::init({.toStderr = true, .file = o.logFile, .debug = o.debugLog});
  int status = 0;
  try {
    sg::EngineOptions options;
    if (!o.contentDir.empty()) options.contentDir = std::filesystem::absolute(o.contentDir);
    options.dataDir = o.dataDir;
    options.fixedFrameDelta = o.fixedDt > 0 ? o.fixedDt : (script || o.monkeyEvents ? 1.0 / 60.0 : 0);
    // A plain start draws its seed from the device, so no two starts ask the same; the log
    // keeps it, so a run can be played again with --seed.
    const std::uint32_t seed = o.seed ? *o.seed : sg::Random::seedFromDevice();
    if (!o.seed) sg::log::info("random numbers seeded from the device: " + std::to_string(seed));
    options.seed = seed;
    options.headless = o.headless;
    options.mute = o.mute;
    options.screenWidth = o.width;
    options.screenHeight = o.height;
    options.fullscreen = o.fullscreen;
    if (o.offline) options.networkOverride = false;
    sg::VideoOptions video{.headless = o.headless, .width = o.width, .height = o.height, .fullscreen = o.fullscreen,
                           .drawEvery = o.drawEvery};
    options.videoDevice = [video] { return sg::openSdlVideo(video); };
    options.audioDevice = [headless = o.headless] {
      return sg::createSdlAudio({.headless = headless, .channels = sg::AudioSystem::kChannels});
    };

    if (!o.calendarDate.empty()) sg::fixCalendarToday(sg::CalendarDate::parse(o.calendarDate));
    // On the heap: in a browser the frame loop outlives main.
    auto running = std::make_unique<sg::Engine>(options);
    sg::Engine& engine = *running;
    engine.app().setPrefersReducedMotion(o.reducedMotion);
    // Lets a station be played on its own: the choice the vehicle screens would have made.
    if (o.category) sg::GameManager::Instance().CarMoodselection = static_cast<sg::VehicleCategory>(*o.category);
    if (o.vehicle) sg::GameManager::Instance().carSelection = *o.vehicle;
    try {
      engine.scenes().readBuildList();
    } catch (const std::exception& e) {
      sg::log::error(e.what());
      return 2;
    }
    // The plane flight opened on its own flies a plane: the category the vehicle screen would have set.
    if (const sg::BuildEntry* first = engine.scenes().buildList().find(o.startScene);
        !o.category && first && first->index == kPlaneFlightScene)
      sg::GameManager::Instance().CarMoodselection = sg::VehicleCategory::Planes;

    if (o.monkeyEvents > 0) {
      std::cout << sg::describe(sg::runMonkey(engine, {.events = o.monkeyEvents, .seed = seed})) << std::flush;
    } else if (script) {
      sg::ScenarioRunner runner(engine, std::move(*script), {.startScene = o.startScene, .maxSeconds = o.maxSeconds});
      status = runner.run();
    } else {
      sg::openFirstScene(engine, o.startScene);
#ifdef __EMSCRIPTEN__
      sg::web::runInBrowser(std::move(running), o.maxSeconds);
#else
      engine.run(o.maxSeconds);
#endif
    }
    engine.app().quit();
    if (engine.hasStore()) engine.store().flush();
  } catch (const std::exception& e) {
    sg::log::error(std::string("sparkle-garage stopped: ") + e.what());
    status = 1;
  }
  sg::log::shutdown();
#ifdef __EMSCRIPTEN__
  sg::web::reportExit(status);
#endif
  return status;
}
