// tween_bench.cpp — the cost of the tween update: 5,000 endless tweens of the kinds the game
// runs most (moves, jumps, rotations, scales and sprite fades, mixed easings), advanced one
// frame at a time. Figure: nanoseconds per running tween per frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace sg {
namespace {

constexpr int kTweens = 5000;

void Tweens(benchmark::State& state) {
  log::init({.toStderr = false});
  EngineOptions options;
  options.fixedFrameDelta = 1.0 / 60;
  options.withSystems = false;
  Engine engine(options);
  auto& system = engine.addSystem(std::make_unique<TweenSystem>(engine));
  const Ease eases[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce, Ease::Linear};
  for (int i = 0; i < kTweens; ++i) {
    auto& o = engine.world().persistentScene().addRoot(std::make_unique<GameObject>("T" + std::to_string(i)));
    const float f = static_cast<float>(i % 97) / 10;
    TweenHandle h;
    switch (i % 5) {
      case 0: h = tween::move(o.transform(), {f, -f, 0}, 1.5f); break;
      case 1: h = tween::jump(o.transform(), {f, 0, 0}, 2, 3, 2); break;
      case 2: h = tween::rotate(o.transform(), {0, 0, -360}, 1, RotateMode::Beyond360); break;
      case 3: h = tween::scale(o.transform(), 1.5f, 0.8f); break;
      default: h = tween::fade(o.addComponent<SpriteRenderer>(), 0, 1.2f); break;
    }
    h.setEase(eases[i % 5]).setLoops(-1);
  }
  const double dt = 1.0 / 60;
  long frame = Time::current().frameCount;
  double totalNs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    system.manager().update(dt, dt, ++frame);
    totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  if (system.manager().activeCount() != kTweens) state.SkipWithError("tweens ended during the benchmark");
  state.counters["figure"] = totalNs / (kTweens * static_cast<double>(state.iterations()));
  state.SetLabel("ns/tween/frame");
}

BENCHMARK(Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg
