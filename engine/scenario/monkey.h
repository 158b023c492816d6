// monkey.h — plays seeded random events (taps and presses at random points and at named
// objects, drags, sweeps, the Back key, waits) over every scene of the build list, and
// reports what broke: callback exceptions, error lines and the slowest frame. The same seed
// on the same build plays the same events.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace sg {

class Engine;

struct MonkeyOptions {
  long events = 1000;
  std::uint32_t seed = 1;
};

struct MonkeyReport {
  long events = 0;
  long frames = 0;
  int scenes = 0;              // scenes of the build list that were played
  int scenesNotOpened = 0;     // listed but failed to load
  long errorLines = 0;
  long exceptions = 0;         // callbacks that threw (logged by the engine's guard)
  std::map<std::string, long> errors;  // distinct error lines (shortened), with their count
  double slowestFrameMs = 0;
  std::string slowestFrameScene;
  bool quit = false;           // the game asked to quit (its exit box) before the end
};

MonkeyReport runMonkey(Engine& engine, const MonkeyOptions& options);
// A few lines for people: the figures, then each distinct error line.
std::string describe(const MonkeyReport& report);

}  // namespace sg
