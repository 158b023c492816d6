// random.h — the game's random numbers: one seedable generator, so a run with the same seed
// repeats exactly; a plain start seeds it from the device. Float ranges include both ends;
// integer ranges exclude the top.
#pragma once

#include <chrono>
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
  // A seed no two starts share: the device's entropy mixed with the time, so nothing drawn
  // (a gate's question among them) repeats from one start to the next.
  static std::uint32_t seedFromDevice() {
    std::random_device entropy;
    auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    std::seed_seq mix{entropy(), entropy(), static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    std::uint32_t seed = 0;
    mix.generate(&seed, &seed + 1);
    return seed;
  }

 private:
  std::mt19937 engine_;
};

}  // namespace sg
