// Triggers figure: 20 tools moved by their transforms (no bodies) sweep over 300 static dirt
// layers; the cost of one physics step, finding and delivering their trigger contacts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene.h"

namespace sg {
namespace {

// Each tool has its own counter, raised once for every layer it is still touching in a step.
struct Scrubber : Component {
  long stays = 0;
  void onTriggerStay(Collider2D&) override { ++stays; }
};

void Triggers(benchmark::State& state) {
  log::init({.toStderr = false});
  Engine engine({.fixedFrameDelta = Time::kFixedDelta, .withSystems = false});
  auto& physics = engine.addSystem(std::make_unique<PhysicsSystem>(engine));
  Scene scene("trigger_bench", 0);
  engine.world().install(scene);

  // Layers are 1 wide but 0.8 apart, so neighbours overlap by 0.2 and a tool touches several at
  // once. Their centres span (0, 0) to (15.2, 11.2).
  for (int i = 0; i < 300; ++i) {  // a 20 x 15 patchwork of layers on the car
    auto layer = std::make_unique<GameObject>("Dirt");
    layer->transform().setLocalPosition({float(i % 20) * 0.8f, float(i / 20) * 0.8f});
    layer->addComponent<BoxCollider2D>().size = {1, 1};
    scene.addRoot(std::move(layer));
  }
  // Plain pointers into objects the scene owns, valid while the scene lives and nothing removes
  // the tools.
  std::vector<GameObject*> tools;
  std::vector<Scrubber*> scrubbers;
  for (int i = 0; i < 20; ++i) {
    auto tool = std::make_unique<GameObject>("Tool");
    auto& c = tool->addComponent<CircleCollider2D>();
    c.radius = 0.6f;
    c.isTrigger = true;
    scrubbers.push_back(&tool->addComponent<Scrubber>());
    tools.push_back(&scene.addRoot(std::move(tool)));
  }
  long step = 0;
  // Each tool swings around the patchwork's middle (7.6, 5.6), within x 0.6 to 14.6 and y 0.6 to
  // 10.6, so it never leaves the layers. The index shifts its phase; at step 0 the first tool is
  // at (7.6, 10.6). Positions depend on the step count, not the clock, so runs repeat.
  auto moveTools = [&] {
    for (std::size_t i = 0; i < tools.size(); ++i) {
      float t = step * 0.02f + i * 0.7f;
      tools[i]->transform().setPosition({7.6f + 7 * std::sin(t * 0.9f), 5.6f + 5 * std::cos(t * 1.3f + i), 0});
    }
    ++step;
  };
  // The first overlaps begin here, before timing starts.
  for (int i = 0; i < 10; ++i) {
    moveTools();
    physics.step(static_cast<float>(Time::kFixedDelta));
  }

  double totalUs = 0;
  for (auto _ : state) {
    // Moving the tools stays outside the timer, which covers the physics step alone.
    moveTools();
    auto start = std::chrono::steady_clock::now();
    physics.step(static_cast<float>(Time::kFixedDelta));
    totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  long stays = 0;
  for (auto* s : scrubbers) stays += s->stays;
  // With no stays delivered, the figure would describe a step without the contacts it is meant to
  // cost.
  if (stays == 0) state.SkipWithError("the tools never stayed on a layer");
  state.counters["figure"] = totalUs / static_cast<double>(state.iterations());
  state.SetLabel("us/step");
  engine.world().uninstall(scene);
}

// A fixed count makes every run follow the same paths: t advances by 60, about 8.6 full swings in
// x.
BENCHMARK(Triggers)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg
