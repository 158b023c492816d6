// drive_frame.h — the one way the drive benchmarks measure: the car drive headless with a
// sports car, the pointer held on Race, timed after a second and a half under way (so the
// course's first contacts and sounds are not averaged in). A run that did not take the car
// well along the course fails: it measured a car standing still.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

namespace sg {
class Engine;
}

namespace sg::bench {

struct DriveFrame {
  bool draw = false;  // offscreen, every frame, as in a window; else the render system is left out
  int laps = 1;       // the course laid this many times end to end, the finish after the last
  int screenWidth = 1280, screenHeight = 720;
};

// The drive under way; null (and the benchmark skipped with the reason) when it cannot start.
std::unique_ptr<Engine> startDrive(benchmark::State& state, const DriveFrame& run);
// Where the chosen car is along the course.
float carX();
// Times measuredFrame over the benchmark's iterations: ms/frame drawn, us/frame undrawn.
void measureDriveFrame(benchmark::State& state, const DriveFrame& run);

}  // namespace sg::bench
