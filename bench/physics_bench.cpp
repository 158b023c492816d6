// Physics figure: a car on two motored wheels drives a course of 200 static segments among
// 50 dynamic boxes and 30 trigger coins; the cost of one physics step, contacts included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/scene/scene.h"

namespace sg {
namespace {

// Rides on the car so that the coins' trigger contacts have a callback to reach, with a count that
// keeps its work observable.
struct CoinCounter : Component {
  int touched = 0;
  void onTriggerEnter(Collider2D&) override { ++touched; }
};

// The scene takes ownership, so the returned reference stays usable for adding components after
// the local pointer is gone.
GameObject& place(Scene& scene, const std::string& name, Vec2 at, float degrees = 0) {
  auto o = std::make_unique<GameObject>(name);
  o->transform().setLocalPosition(at);
  o->transform().setLocalEulerAngles({0, 0, degrees});
  return scene.addRoot(std::move(o));
}

void Physics(benchmark::State& state) {
  log::init({.toStderr = false});
  // No built-in systems: physics is added by hand and stepped directly, so nothing else enters the
  // timing.
  Engine engine({.fixedFrameDelta = Time::kFixedDelta, .withSystems = false});
  auto& physics = engine.addSystem(std::make_unique<PhysicsSystem>(engine));
  Scene scene("physics_bench", 0);
  engine.world().install(scene);

  // Gentle hills of 2-unit segments, each tilted to meet the next.
  auto groundAt = [](float x) { return 0.4f * std::sin(x * 0.15f); };
  for (int i = 0; i < 200; ++i) {
    // The first segment runs from (0, 0) to (2, 0.118): it is tilted 3.4 degrees and centred at x
    // 1. Lowering the centre by 0.1, half the thickness, puts its upper face on the curve.
    float x0 = i * 2.0f, x1 = x0 + 2.0f, y0 = groundAt(x0), y1 = groundAt(x1);
    float degrees = std::atan2(y1 - y0, 2.0f) / kDegToRad;
    auto& seg = place(scene, "Segment", {(x0 + x1) / 2, (y0 + y1) / 2 - 0.1f}, degrees).addComponent<BoxCollider2D>();
    // Slightly longer than the 2-unit pitch, so tilted neighbours overlap and leave no gap for a
    // wheel to catch in.
    seg.size = {2.05f, 0.2f};
  }
  for (int i = 0; i < 50; ++i) {
    // Boxes stand from x 10 to 377.5, inside the course, and start a little above the ground.
    float x = 10 + i * 7.5f;
    GameObject& box = place(scene, "Box", {x, groundAt(x) + 0.6f});
    box.addComponent<Rigidbody2D>().mass = 0.5f;
    box.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
  }
  for (int i = 0; i < 30; ++i) {
    // Coins have no body and hang from x 6 to 368.5, spread over the whole drive.
    float x = 6 + i * 12.5f;
    auto& coin = place(scene, "Coin", {x, groundAt(x) + 0.8f}).addComponent<CircleCollider2D>();
    coin.radius = 0.3f;
    coin.isTrigger = true;
  }
  GameObject& car = place(scene, "Car", {2, 1.4f});
  car.addComponent<Rigidbody2D>().mass = 10;
  car.addComponent<BoxCollider2D>().size = {2, 0.5f};
  auto& counter = car.addComponent<CoinCounter>();
  for (float x : {-0.8f, 0.8f}) {
    GameObject& wheel = place(scene, "Wheel", {2 + x, 0.8f});
    auto& rb = wheel.addComponent<Rigidbody2D>();
    wheel.addComponent<CircleCollider2D>().radius = 0.4f;
    auto& joint = car.addComponent<WheelJoint2D>();
    joint.connectedBody.reset(&rb);
    // Relative to the car at (2, 1.4), this anchor is (2 + x, 0.8), exactly the wheel's centre, so
    // the joint starts unstrained.
    joint.anchor = {x, -0.6f};
    joint.useMotor = true;
    joint.motor = {-720, 2000};
  }
  // The initial drop and the first contacts happen here, outside the timed loop.
  for (int i = 0; i < 50; ++i) physics.step(static_cast<float>(Time::kFixedDelta));  // settle

  double totalUs = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    physics.step(static_cast<float>(Time::kFixedDelta));
    totalUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
  }
  // A stuck or overturned car would give a plausible figure for the wrong workload, so a run that
  // ends short of x 20 is reported as an error.
  if (car.transform().position().x < 20) state.SkipWithError("the car did not drive along the course");
  benchmark::DoNotOptimize(counter.touched);
  state.counters["figure"] = totalUs / static_cast<double>(state.iterations());
  state.SetLabel("us/step");
  // The scene is declared after the engine and is destroyed first, so the world has to let go of
  // it here.
  engine.world().uninstall(scene);
}

// 2000 steps are 40 s of driving: the car stays on the 400-unit course.
BENCHMARK(Physics)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sg
