// Core figures: the cost of the frame loop per object, loading a large scene, installing it,
// tearing down a scene of 1,000 and of 10,000 objects with colliders and bodies, and a
// committed store write.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "bench/measured.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/scene/scene.h"
#include "engine/reflect/type_registry.h"

namespace sg {
namespace {

// Does next to nothing per update, so that the frame figure shows the engine's cost per object and
// not the component's.
class Spinner : public Component {
 public:
  float angle = 0;
  void update() override { angle += 1.0f; }
};

SG_REFLECT(Spinner) { t.field("angle", &Spinner::angle); }

// Removes what an earlier run left, so each run starts from an empty folder.
std::filesystem::path freshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Lays the objects out in rows of 40: object 85 stands at (5, 2).
nlohmann::json sceneOf(int objects) {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < objects; ++i)
    list.push_back({{"name", "Obj" + std::to_string(i)},
                    {"position", {i % 40, i / 40}},
                    {"components", {{{"type", "Spinner"}, {"angle", i}}}}});
  return {{"objects", list}};
}

// Times the frames by hand and divides by objects and iterations: 10 frames taking 1,000,000 ns
// together give 1,000,000 / (2000 * 10) = 50 ns.
void FrameOverhead(benchmark::State& state) {
  log::init({.toStderr = false});
  Engine engine({.fixedFrameDelta = 1.0 / 60, .withSystems = false});
  engine.scenes().replaceActive(engine.scenes().loader().loadJson(sceneOf(2000), "bench", "Bench", 0));
  // The first frame after loading runs untimed, so work done just once for a new scene isn't
  // averaged in.
  engine.frame();
  double totalNs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    engine.frame();
    totalNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["figure"] = totalNs / (2000.0 * static_cast<double>(state.iterations()));
  state.SetLabel("ns/object/frame");
}

// Reading a scene file's objects into a scene, before it joins the world.
void SceneLoad(benchmark::State& state) {
  log::init({.toStderr = false});
  Engine engine({.withSystems = false});
  auto doc = sceneOf(1000);
  double totalMs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto scene = engine.scenes().loader().loadJson(doc, "bench", "Bench", 0);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["figure"] = totalMs / static_cast<double>(state.iterations());
  state.SetLabel("ms/load of 1000 objects");
}

// A loaded scene joining the world (each component entered and woken) in place of an empty one.
void SceneInstall(benchmark::State& state) {
  log::init({.toStderr = false});
  Engine engine({.withSystems = false});
  auto doc = sceneOf(1000);
  double totalMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    engine.scenes().replaceActive(std::make_unique<Scene>("Empty", 1));
    auto scene = engine.scenes().loader().loadJson(doc, "bench", "Bench", 0);
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    engine.scenes().replaceActive(std::move(scene));
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["figure"] = totalMs / static_cast<double>(state.iterations());
  state.SetLabel("ms/install of 1000 objects");
}

// What a scene with its objects repeated many times holds: spinners, static colliders,
// trigger coins and loose bodies, some waiting on delayed calls.
class Waiter : public Component {
 public:
  void Ring() {}
};
// Registered under the name that SceneTeardown passes to invoke.
SG_REFLECT(Waiter) { t.op("Ring", &Waiter::Ring); }

// Ending such a scene of `objects` objects for an empty one: at 1,000 and 10,000 objects, so
// that a cost growing faster than the scene shows as the second figure more than ten times
// the first.
void sceneTeardown(benchmark::State& state, int objects) {
  log::init({.toStderr = false});
  Engine engine({.fixedFrameDelta = Time::kFixedDelta, .withSystems = false});
  engine.addSystem(std::make_unique<PhysicsSystem>(engine));
  double totalMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>("Teardown", 0);
    for (int i = 0; i < objects; ++i) {
      auto o = std::make_unique<GameObject>("Obj" + std::to_string(i));
      o->transform().setLocalPosition({float(i % 100) * 3, float(i / 100) * 3});
      switch (i % 4) {
        case 0: o->addComponent<Spinner>(); break;
        case 1: o->addComponent<BoxCollider2D>(); break;
        case 2: o->addComponent<CircleCollider2D>().isTrigger = true; break;
        case 3:
          o->addComponent<Rigidbody2D>().gravityScale = 0;
          o->addComponent<BoxCollider2D>();
          break;
      }
      if (i % 10 == 0) o->addComponent<Waiter>();
      scene->addRoot(std::move(o));
    }
    engine.scenes().replaceActive(std::move(scene));
    engine.frame();  // every body and fixture built
    engine.world().forEachOf<Waiter>([](Waiter& w) { w.invoke("Ring", 60); });
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    bench::measuredSceneChange(engine, std::make_unique<Scene>("Empty", 1));
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["figure"] = totalMs / static_cast<double>(state.iterations());
  state.SetLabel("ms/teardown");
}

void StoreWrite(benchmark::State& state) {
  log::init({.toStderr = false});
  Store store(freshDir("sparkle-bench-store"));
  long i = 0;
  double totalUs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    // Each pass writes 50 keys 20 times over. The counter keeps rising across passes, so no write
    // repeats the value its key already holds.
    for (int n = 0; n < 1000; ++n) store.setInt("key" + std::to_string(n % 50), ++i);
    totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["figure"] = totalUs / (1000.0 * static_cast<double>(state.iterations()));
  state.SetLabel("us/committed write");
}

BENCHMARK(FrameOverhead)->Unit(benchmark::kMicrosecond);
BENCHMARK(SceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneInstall)->Unit(benchmark::kMillisecond);
void SceneTeardown1000(benchmark::State& state) { sceneTeardown(state, 1000); }
void SceneTeardown10000(benchmark::State& state) { sceneTeardown(state, 10000); }
BENCHMARK(SceneTeardown1000)->Name("SceneTeardown/1000 objects")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(SceneTeardown10000)->Name("SceneTeardown/10000 objects")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StoreWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace sg
