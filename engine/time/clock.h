// clock.h — where frame deltas come from: the real monotonic clock, or a simulated one that
// steps by a fixed delta each frame (scenarios, tests, --fixed-dt) so runs repeat exactly.
// Each also tells the wall-clock time, for waits kept in the store across restarts.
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
  // Seconds since the Unix epoch. The simulated clock counts from its launch by its own
  // ticks, so a wait kept in the store passes as a scenario plays it, and the next run on
  // the same data folder starts a real moment after the launch of the last.
  virtual double wallSeconds() const = 0;

 protected:
  static double systemSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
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
  double wallSeconds() const override { return systemSeconds(); }

 private:
  bool started_ = false;
  std::chrono::steady_clock::time_point last_;
};

class SimulatedClock final : public Clock {
 public:
  explicit SimulatedClock(double frameDelta) : frameDelta_(frameDelta), launchedAt_(systemSeconds()) {}
  double tick() override {
    elapsed_ += frameDelta_;
    return frameDelta_;
  }
  bool simulated() const override { return true; }
  double wallSeconds() const override { return launchedAt_ + elapsed_; }
  double frameDelta() const { return frameDelta_; }

 private:
  double frameDelta_;
  double launchedAt_;
  double elapsed_ = 0;
};

}  // namespace sg
