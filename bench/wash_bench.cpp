// Wash station figures: one headless frame of the real station while the water pipe is
// dragged back and forth over the fire truck's dirt (update, physics, tweens, particles and
// drawing offscreen), the same frame without drawing, and that again with 1,000 extra live
// components that do nothing (what a frame pays per component it does not need).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "game/state/game_manager.h"
#include "game/wash/washing_scene.h"

namespace sg {
namespace {

// A component that does nothing: what many live objects of a big scene amount to each frame.
class Idle final : public Component {};

void washFrame(benchmark::State& state, bool draw, int idleObjects = 0) {
  log::init({.toStderr = false});
  GameManager::Instance().CarMoodselection = VehicleCategory::EmergencyVehicles;
  GameManager::Instance().carSelection = 0;
  EngineOptions options{.fixedFrameDelta = 1.0 / 60.0, .headless = true, .mute = true};
  if (draw) options.videoDevice = [] { return createSdlVideo({.headless = true}); };  // every frame, as in a window
  else options.skipSystems = {"RenderSystem"};
  Engine engine(options);
  engine.scenes().readBuildList();
  if (!engine.scenes().open("WashStation")) {
    state.SkipWithError("the wash station is not in the build list");
    return;
  }
  engine.scenes().applyPending();
  for (int i = 0; i < idleObjects; ++i)
    engine.scenes().active()->addRoot(std::make_unique<GameObject>("Idle" + std::to_string(i))).addComponent<Idle>();
  for (int i = 0; i < 6 * 60; ++i) engine.frame();  // ride in and settle
  WashingScene& station = *WashingScene::instance;
  station.CallingBtnsToPerFormActivity(5);
  for (int i = 0; i < 40; ++i) engine.frame();
  Camera& camera = *Camera::main();
  auto screen = [&](Vec3 w) { return camera.worldToScreen(w).xy(); };
  Input::current().feedPointerDown(screen(station.Water_Pipe->transform().position()));
  engine.frame();

  double totalMs = 0;
  long n = 0;
  for (auto _ : state) {
    float x = 2.5f * std::sin(static_cast<float>(n) * 0.05f);
    Input::current().feedPointerMove(screen({x + 1.4f, 0.5f, 0}));
    auto start = std::chrono::steady_clock::now();
    engine.frame();
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  // The frames must really have washed: the pipe counts the dirt layer within 300 frames.
  if (station.PaintCounter == 0 && !station.ActiveDirt.empty() && station.Scene_counter == 0)
    state.SkipWithError("the water pipe never washed the dirt: the benchmark measured an idle station");
  state.counters["figure"] = totalMs / static_cast<double>(n ? n : 1);
  state.SetLabel("ms/frame");
}

void WashFrame(benchmark::State& state) { washFrame(state, true); }
void WashFrameWithoutDrawing(benchmark::State& state) { washFrame(state, false); }
void WashFrameWith1000IdleComponents(benchmark::State& state) { washFrame(state, false, 1000); }

BENCHMARK(WashFrame)->Name("Wash frame")->Iterations(300);
BENCHMARK(WashFrameWithoutDrawing)->Name("Wash frame without drawing")->Iterations(300);
BENCHMARK(WashFrameWith1000IdleComponents)->Name("Wash frame without drawing, 1000 idle components")->Iterations(300);

}  // namespace
}  // namespace sg
