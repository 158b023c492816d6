// random.h — the game's random numbers: one seedable generator, so a run with the same seed
// repeats exactly. Float ranges include both ends; integer ranges exclude the top.
#pragma once

#include <cstdint>
#include <random>

namespace sg {

class Random {
 public:
  explicit Random(std::uint32_t seed = 5489u) : engine_(seed) {}
  void seed(std::uint32_t seed) { engine_.seed(seed); }

  // [min, max], both ends reachable.
  float range(float min, float max) {
    double unit = static_cast<double>(engine_()) / static_cast<double>(std::mt19937::max());
    return static_cast<float>(min + (max - min) * unit);
  }
  // [min, max): the top is never drawn; an empty range gives min.
  int range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }
  float value() { return range(0.0f, 1.0f); }

  static Random& shared();

 private:
  std::mt19937 engine_;
};

}  // namespace sg
