// Car drive figures: one headless frame of the real course with the forward pedal held
// (pedals, motors, physics, contacts, camera follow, parallax, tweens and drawing offscreen),
// the same frame without drawing, that again on the course laid four times end to end (what
// is near the car is the same, so the figure should be too), and the physics step of the
// course alone.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/drive_frame.h"
#include "bench/measured.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"

namespace sg {
namespace {

void DriveFrame(benchmark::State& state) { bench::measureDriveFrame(state, {.draw = true}); }
void DriveFrameWithoutDrawing(benchmark::State& state) { bench::measureDriveFrame(state, {}); }
void DriveFrameWithoutDrawingLongCourse(benchmark::State& state) { bench::measureDriveFrame(state, {.laps = 4}); }

void DrivePhysicsStep(benchmark::State& state) {
  auto engine = bench::startDrive(state, {});
  if (!engine) return;
  PhysicsSystem& physics = *PhysicsSystem::current();
  const float from = bench::carX();
  double totalUs = 0;
  long n = 0;
  // The motors keep the speed the pedal gave them, so the steps alone drive the car on.
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    bench::measuredStep(physics);
    totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    ++n;
  }
  if (bench::carX() - from < 30) state.SkipWithError("the car did not drive: the benchmark measured a car standing still");
  state.counters["figure"] = totalUs / static_cast<double>(n ? n : 1);
  state.SetLabel("us/step");
}

BENCHMARK(DriveFrame)->Name("Car drive frame")->Iterations(600);
BENCHMARK(DriveFrameWithoutDrawing)->Name("Car drive frame without drawing")->Iterations(600);
BENCHMARK(DriveFrameWithoutDrawingLongCourse)->Name("Car drive frame without drawing, course x4")->Iterations(600);
BENCHMARK(DrivePhysicsStep)->Name("Car drive physics step")->Iterations(500);

}  // namespace
}  // namespace sg
