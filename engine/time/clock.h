// clock.h — where frame deltas come from: the real monotonic clock, or a simulated one that
// steps by a fixed delta each frame (scenarios, tests, --fixed-dt) so runs repeat exactly.
#pragma once

#include <chrono>
#include <memory>

namespace sg {

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the previous call (0 on the first).
  virtual double tick() = 0;
  virtual bool simulated() const = 0;
};

class RealClock final : public Clock {
 public:
  double tick() override {
    auto now = std::chrono::steady_clock::now();
    double dt = started_ ? std::chrono::duration<double>(now - last_).count() : 0;
    started_ = true;
    last_ = now;
    return dt;
  }
  bool simulated() const override { return false; }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double frameDelta) : frameDelta_(frameDelta) {}
  double tick() override { return frameDelta_; }
  bool simulated() const override { return true; }
  double frameDelta() const { return frameDelta_; }

 private:
  double frameDelta_;
};

}  // namespace sg
