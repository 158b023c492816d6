// phone_screen_bench.cpp — "Frame at 2340x1080/<scene>": one drawn frame of every scene of the
// build list on a wide phone's screen, through the software renderer offscreen, in ms. Each
// scene is measured at its busiest: the wash and polish stations with a tool at work, the
// drive with the car under way, the main menu with the calendar open; any other scene (one a
// later build adds too) from a tenth of a second after it opened, while it stays open.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/drive_frame.h"
#include "bench/measured.h"
#include "bench/station_frame.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/build_list.h"
#include "engine/scene/scene.h"
#include "platform/daily_rewards/daily_rewards.h"

namespace sg {
namespace {

constexpr int kWidth = 2340, kHeight = 1080;
constexpr int kMeasuredFrames = 150;
constexpr int kFewestFrames = 10;  // the loading screen is open for about 40 frames

// A scene opened on its own, with a fresh store (so today's calendar prize is unclaimed) and
// no network (no ads over it).
void sceneFrame(benchmark::State& state, const std::string& sceneName, const std::function<std::string()>& atWork) {
  log::init({.toStderr = false});
  auto data = std::filesystem::temp_directory_path() / ("sparkle-bench-screen-" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  double totalMs = 0;
  long n = 0;
  std::string error;
  {
    Engine engine({.dataDir = data, .fixedFrameDelta = 1.0 / 60.0, .headless = true, .mute = true,
                   .screenWidth = kWidth, .screenHeight = kHeight,
                   .videoDevice = [] { return createSdlVideo({.headless = true, .width = kWidth, .height = kHeight}); },
                   .audioDevice = [] { return createSdlAudio({.headless = true}); },
                   .networkOverride = false});
    engine.scenes().readBuildList();
    if (!engine.scenes().open(sceneName)) {
      error = "the scene " + sceneName + " is not in the build list";
    } else {
      engine.scenes().applyPending();
      bench::preloadSounds(engine);
      for (int i = 0; i < 5; ++i) engine.frame();
      if (atWork) error = atWork();
      for (int i = 0; i < 5 && error.empty(); ++i) engine.frame();  // first pictures at their drawn sizes
      // A scene that moves on by itself (the splash, the loading screen) is timed while it is open.
      for (auto _ : state) {
        if (!error.empty() || engine.scenes().activeName() != sceneName) continue;
        auto start = std::chrono::steady_clock::now();
        bench::measuredFrame(engine);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (engine.scenes().activeName() != sceneName) continue;  // this frame opened the next scene
        totalMs += ms;
        ++n;
      }
      if (error.empty() && n < kFewestFrames)
        error = "the scene " + sceneName + " moved on to " + engine.scenes().activeName() + " after " +
                std::to_string(n) + " measured frames";
    }
  }
  std::filesystem::remove_all(data);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  state.counters["figure"] = totalMs / static_cast<double>(n ? n : 1);
  state.SetLabel("ms/frame");
}

std::string calendarOpen() {
  DailyRewards* calendar = DailyRewards::Instance();
  if (!calendar) return "the main menu has no calendar";
  calendar->Open();
  if (!calendar->window || !calendar->window->activeInHierarchy()) return "the calendar did not open";
  return {};
}

void registerEveryScene() {
  BuildList list;
  std::string error;
  try {
    list = BuildList::read(SG_SOURCE_DIR "/content/scenes/build.json");
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (list.empty()) {
    benchmark::RegisterBenchmark("Frame at 2340x1080", [error](benchmark::State& state) {
      state.SkipWithError(("no build list to measure: " + error).c_str());
    })->Iterations(1);
    return;
  }
  for (const BuildEntry& entry : list.entries()) {
    std::string name = "Frame at 2340x1080/" + entry.name;
    std::string scene = entry.name;
    benchmark::internal::Benchmark* b = nullptr;
    if (scene == "WashStation" || scene == "PolishStation") {
      b = benchmark::RegisterBenchmark(name.c_str(), [scene](benchmark::State& state) {
        bench::StationFrame run = scene == "WashStation" ? bench::washing() : bench::buffing();
        run.screenWidth = kWidth;
        run.screenHeight = kHeight;
        bench::measureStationFrame(state, run, bench::Drawing::Offscreen);
      });
    } else if (scene == "CarDrive") {
      b = benchmark::RegisterBenchmark(name.c_str(), [](benchmark::State& state) {
        bench::measureDriveFrame(state, {.draw = true, .screenWidth = kWidth, .screenHeight = kHeight});
      });
    } else {
      std::function<std::string()> atWork;
      if (scene == "0.MainMenu") atWork = calendarOpen;
      b = benchmark::RegisterBenchmark(name.c_str(), [scene, atWork](benchmark::State& state) { sceneFrame(state, scene, atWork); });
    }
    b->Iterations(kMeasuredFrames)->Unit(benchmark::kMillisecond);
  }
}

const bool registered = (registerEveryScene(), true);

}  // namespace
}  // namespace sg
