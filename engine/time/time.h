// time.h — the frame's clock values as behaviours read them, and the fixed-step accumulator.
// Game time runs at timeScale; real time does not. Inside a physics step `deltaTime()` is the
// fixed delta, as behaviours written for fixed updates expect.
#pragma once

namespace sg {

struct Time {
  static constexpr double kFixedDelta = 0.02;
  static constexpr int kMaxStepsPerFrame = 8;  // past this a slow frame drops the backlog
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;

  double unscaledDelta = 0;
  double scaledDelta = 0;
  double gameTime = 0;       // scaled seconds since start
  double realTime = 0;       // unscaled seconds since start
  double fixedTime = 0;      // game time of the last physics step
  double timeScale = 1;
  long frameCount = 0;
  bool inFixedStep = false;

  double deltaTime() const { return inFixedStep ? kFixedDelta : scaledDelta; }
  double fixedDeltaTime() const { return kFixedDelta; }

  static Time& current();
};

// Turns frame deltas into a whole number of physics steps; the remainder carries over.
class FixedStepAccumulator {
 public:
  // How many fixed steps this frame runs, at most Time::kMaxStepsPerFrame.
  int advance(double scaledDelta) {
    accumulated_ += scaledDelta;
    int steps = 0;
    while (accumulated_ + 1e-9 >= Time::kFixedDelta && steps < Time::kMaxStepsPerFrame) {
      accumulated_ -= Time::kFixedDelta;
      ++steps;
    }
    if (steps == Time::kMaxStepsPerFrame && accumulated_ >= Time::kFixedDelta) accumulated_ = 0;
    if (accumulated_ < 0) accumulated_ = 0;
    return steps;
  }
  double remainder() const { return accumulated_; }

 private:
  double accumulated_ = 0;
};

}  // namespace sg
