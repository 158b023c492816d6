// Car drive figures: one headless frame of the real course with the forward pedal held
// (pedals, motors, physics, contacts, camera follow, parallax, tweens and drawing offscreen),
// the same frame without drawing, and the physics step of the course alone. Each is timed
// after a second of driving, so the course's first contacts and sounds are not averaged in.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "bench/measured.h"
#include "engine/backends/sdl/sdl_audio.h"
#include "engine/backends/sdl/sdl_video.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/drive/main_scene.h"
#include "game/state/game_manager.h"

namespace sg {
namespace {

// The drive with the chosen car standing at the start and the pointer held on Race.
std::unique_ptr<Engine> startDrive(benchmark::State& state, bool draw) {
  log::init({.toStderr = false});
  GameManager::Instance().CarMoodselection = VehicleCategory::SportCars;
  GameManager::Instance().carSelection = 1;
  EngineOptions options{.fixedFrameDelta = 1.0 / 60.0, .headless = true, .mute = true,
                         .audioDevice = [] { return createSdlAudio({.headless = true}); }};
  if (draw) options.videoDevice = [] { return createSdlVideo({.headless = true}); };  // every frame, as in a window
  else options.skipSystems = {"RenderSystem"};
  auto engine = std::make_unique<Engine>(options);
  engine->scenes().readBuildList();
  if (!engine->scenes().open("CarDrive")) {
    state.SkipWithError("the car drive is not in the build list");
    return nullptr;
  }
  engine->scenes().applyPending();
  bench::preloadSounds(*engine);
  Scene* drive = engine->scenes().active();
  GameObject* race = drive ? drive->findByPath("/Main Camera/Race") : nullptr;
  if (!race) {
    state.SkipWithError("the car drive did not open (see the log)");
    return nullptr;
  }
  for (int i = 0; i < 30; ++i) engine->frame();  // settle on the wheels
  Input::current().feedPointerDown(Camera::main()->worldToScreen(race->transform().position()).xy());
  for (int i = 0; i < 60; ++i) engine->frame();  // under way
  return engine;
}

float carX() { return MainScene::current().SelctedCar->transform().position().x; }

void driveFrame(benchmark::State& state, bool draw) {
  auto engine = startDrive(state, draw);
  if (!engine) return;
  const float from = carX();
  double totalMs = 0;
  long n = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench::measuredFrame(*engine);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  // Ten seconds on the pedal take a car well into the course; anything less measured a car standing still.
  if (carX() - from < 30) state.SkipWithError("the car did not drive: the benchmark measured a car standing still");
  state.counters["figure"] = totalMs / static_cast<double>(n ? n : 1);
  state.SetLabel("ms/frame");
}

void DriveFrame(benchmark::State& state) { driveFrame(state, true); }
void DriveFrameWithoutDrawing(benchmark::State& state) { driveFrame(state, false); }

void DrivePhysicsStep(benchmark::State& state) {
  auto engine = startDrive(state, false);
  if (!engine) return;
  PhysicsSystem& physics = *PhysicsSystem::current();
  const float from = carX();
  double totalUs = 0;
  long n = 0;
  // The motors keep the speed the pedal gave them, so the steps alone drive the car on.
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench::measuredStep(physics);
    totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  if (carX() - from < 30) state.SkipWithError("the car did not drive: the benchmark measured a car standing still");
  state.counters["figure"] = totalUs / static_cast<double>(n ? n : 1);
  state.SetLabel("us/step");
}

BENCHMARK(DriveFrame)->Name("Car drive frame")->Iterations(600);
BENCHMARK(DriveFrameWithoutDrawing)->Name("Car drive frame without drawing")->Iterations(600);
BENCHMARK(DrivePhysicsStep)->Name("Car drive physics step")->Iterations(500);

}  // namespace
}  // namespace sg
