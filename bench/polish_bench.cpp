// Polish station figures, beside the wash frame: one headless frame of the real station while
// the buffer is dragged back and forth over the fire truck's three wax layers (update,
// physics, tweens, particles and drawing offscreen), and the same frame without drawing. Wax
// the buffer has nearly taken off is laid back on, so the buffer works all along.
#include <cmath>

#include "bench/station_frame.h"
#include "engine/render/sprite_renderer.h"
#include "game/polish/polish_scene.h"

namespace sg {

namespace bench {

StationFrame buffing() {
  return {.scene = "PolishStation",
          .category = VehicleCategory::EmergencyVehicles,
          .settleFrames = 3 * 60,  // the lift lowers the truck
          .startStage =
              [] () -> GameObject& {
                PolishScene& station = *PolishScene::instance;
                // Waxed all over, as the cloth leaves it, so the buffer has something to take off.
                for (auto& layer : station.ActivePolish) layer->getComponent<SpriteRenderer>()->color.a = 1;
                station.CallingBtns(1);
                return *station.Buffer;
              },
          .pointerAt = [](long n) { return Vec3{0.63f + 2.2f * std::sin(static_cast<float>(n) * 0.05f), 0.3f, 0}; },
          .workLeft = [] { return layersLeft(PolishScene::instance->ActivePolish); },
          .renewWork = [] { renewLayers(PolishScene::instance->ActivePolish); },
          .idleMessage = "the buffer buffed no wax in most measured frames: the benchmark measured an idle station"};
}

}  // namespace bench

namespace {

void PolishFrame(benchmark::State& state) { bench::measureStationFrame(state, bench::buffing(), bench::Drawing::Offscreen); }
void PolishFrameWithoutDrawing(benchmark::State& state) { bench::measureStationFrame(state, bench::buffing(), bench::Drawing::None); }

BENCHMARK(PolishFrame)->Name("Polish frame")->Iterations(300);
BENCHMARK(PolishFrameWithoutDrawing)->Name("Polish frame without drawing")->Iterations(300);

}  // namespace
}  // namespace sg
