// station_frame.h — the one way the station benchmarks measure a frame: open a station scene
// headless with a chosen vehicle, let it settle, hold a tool down and sweep it over the vehicle
// frame after frame, timing only engine.frame() after a warm-up. Drawing can be left out to
// see its share, or go through a real window.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/game_object.h"
#include "game/state/vehicle_category.h"

namespace sg::bench {

struct StationFrame {
  std::string scene;
  VehicleCategory category = VehicleCategory::SimpleCars;
  int vehicle = 0;
  int settleFrames = 0;                       // arrival, before the stage starts
  std::function<GameObject&()> startStage;   // presses the stage's button; returns its tool
  std::function<Vec3(long frame)> pointerAt;  // where the finger is on frame n (world)
  std::function<bool()> didWork;              // the tool really changed something
  int idleObjects = 0;                        // extra live objects whose one component does nothing
  const char* idleMessage = "the tool never worked: the benchmark measured an idle station";
};

// Offscreen: SDL's software renderer headless; Window: a real window's renderer.
enum class Drawing { None, Offscreen, Window };

void measureStationFrame(benchmark::State& state, const StationFrame& run, Drawing drawing);

}  // namespace sg::bench
