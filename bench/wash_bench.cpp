// Wash station figures: one headless frame of the real station while the water pipe is
// dragged back and forth across the fire truck's dirt (update, physics, tweens, particles and
// drawing offscreen), the same frame drawn through a real window's renderer (a display is
// needed: the test runs it under Xvfb), the same frame without drawing, and that again with
// 1,000 extra live components that do nothing (what a frame pays per component it does not
// need). Dirt the pipe has nearly washed off is laid back on, so the pipe washes all along.
#include <cmath>
#include <optional>

#include "bench/station_frame.h"
#include "engine/physics/collider2d.h"
#include "game/wash/washing_scene.h"

namespace sg {

namespace bench {

namespace {
// Where the station's dirt layers are: the box around their colliders.
Bounds2D dirtBox() {
  std::optional<Bounds2D> box;
  for (const Ref<GameObject>& layer : WashingScene::instance->ActiveDirt)
    if (GameObject* o = layer.get())
      if (auto* collider = o->getComponent<Collider2D>()) {
        Bounds2D b = collider->bounds();
        if (!box) box = b;
        box->encapsulate(b.min);
        box->encapsulate(b.max);
      }
  return box.value_or(Bounds2D{});
}
}  // namespace

StationFrame washing() {
  return {.scene = "WashStation",
          .category = VehicleCategory::EmergencyVehicles,
          .settleFrames = 6 * 60,  // ride in and settle
          .startStage =
              [] () -> GameObject& {
                WashingScene& station = *WashingScene::instance;
                station.CallingBtnsToPerFormActivity(5);
                return *station.Water_Pipe;
              },
          // The finger holds the pipe by its spray, so the spray goes where the finger goes:
          // back and forth across the dirt, wherever the vehicle's art puts it.
          .pointerAt =
              [](long n) {
                Bounds2D dirt = dirtBox();
                Vec2 c = dirt.center(), half = dirt.size() * 0.5f;
                return Vec3{c.x + 0.8f * half.x * std::sin(static_cast<float>(n) * 0.05f), c.y, 0};
              },
          .workLeft = [] { return layersLeft(WashingScene::instance->ActiveDirt); },
          .renewWork = [] { renewLayers(WashingScene::instance->ActiveDirt); },
          .idleMessage = "the water pipe washed no dirt in most measured frames: the benchmark measured an idle station"};
}

}  // namespace bench

namespace {

void WashFrame(benchmark::State& state) { bench::measureStationFrame(state, bench::washing(), bench::Drawing::Offscreen); }
void WashFrameInAWindow(benchmark::State& state) { bench::measureStationFrame(state, bench::washing(), bench::Drawing::Window); }
void WashFrameWithoutDrawing(benchmark::State& state) { bench::measureStationFrame(state, bench::washing(), bench::Drawing::None); }
void WashFrameWith1000IdleComponents(benchmark::State& state) {
  bench::StationFrame run = bench::washing();
  run.idleObjects = 1000;
  bench::measureStationFrame(state, run, bench::Drawing::None);
}

BENCHMARK(WashFrame)->Name("Wash frame")->Iterations(300);
BENCHMARK(WashFrameInAWindow)->Name("Wash frame in a window")->Iterations(300);
BENCHMARK(WashFrameWithoutDrawing)->Name("Wash frame without drawing")->Iterations(300);
BENCHMARK(WashFrameWith1000IdleComponents)->Name("Wash frame without drawing, 1000 idle components")->Iterations(300);

}  // namespace
}  // namespace sg
