// station_frame.h — the one way the station benchmarks measure a frame: open a station scene
// headless with a chosen vehicle, let it settle, hold a tool down and sweep it over the vehicle
// frame after frame, timing only engine.frame() after a warm-up. A layer the tool has nearly
// taken off is laid back on between frames, so every measured frame is a station at work,
// not an idle one after the stage has ended. Drawing can be left out to see its share, or go
// through a real window.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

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
  // How much work is left on the layers the tool works on (their summed alpha); the frame
  // did work when it fell.
  std::function<float()> workLeft;
  // Lays back on a layer the tool has nearly finished, so the stage never ends.
  std::function<void()> renewWork;
  int idleObjects = 0;                        // extra live objects whose one component does nothing
  int screenWidth = 1280, screenHeight = 720;
  const char* idleMessage = "the tool did no work in most measured frames: the benchmark measured an idle station";
};

// The water pipe over the fire truck's dirt, and the buffer over its three wax layers.
StationFrame washing();
StationFrame buffing();

// Offscreen: SDL's software renderer headless; Window: a real window's renderer.
enum class Drawing { None, Offscreen, Window };

void measureStationFrame(benchmark::State& state, const StationFrame& run, Drawing drawing);

// The summed alpha of a station's layers, and laying back on, at full strength, each whose
// alpha has fallen below 0.3 (a few physics steps before it would be counted).
float layersLeft(const std::vector<Ref<GameObject>>& layers);
void renewLayers(const std::vector<Ref<GameObject>>& layers);

}  // namespace sg::bench
