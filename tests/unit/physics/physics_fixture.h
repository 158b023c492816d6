// A headless engine with only the physics system, one live scene, and a component that
// writes down every contact callback its object hears, numbered by physics step.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/scene/scene.h"

namespace sg::test {

using Calls = std::vector<std::string>;

// "<step> <object> <callback> <other object>", into a list shared by the whole test.
class ContactRecorder : public Component {
 public:
  // Not owned. While it is null the recorder stays silent, so it has to be set before the first
  // contact of interest.
  Calls* calls = nullptr;
  void onTriggerEnter(Collider2D& other) override { note("enter", other); }
  void onTriggerStay(Collider2D& other) override { note("stay", other); }
  void onTriggerExit(Collider2D& other) override { note("exit", other); }
  void onCollisionEnter(const Collision2D& c) override { note("collision", c.collider); }

 private:
  // The step is read as the callback runs, so an exit caused between frames carries the number of
  // the last step done. A line reads like "3 Tool enter Popper".
  void note(const char* what, Collider2D& other) {
    if (!calls) return;
    calls->push_back(std::to_string(PhysicsSystem::current()->stepCount()) + " " + gameObject().name() + " " +
                     what + " " + other.gameObject().name());
  }
};

// GoogleTest builds a new fixture for each test, so step numbers start over and a test can expect
// exact ones.
class PhysicsTest : public ::testing::Test {
 protected:
  static EngineOptions options() {
    EngineOptions o;
    o.withSystems = false;
    o.fixedFrameDelta = Time::kFixedDelta;  // one physics step per frame
    return o;
  }
  void SetUp() override { engine.world().install(scene); }
  void TearDown() override { engine.world().uninstall(scene); }

  // The position is local: {1, 0} under a parent at {0, 5} is (1, 5) in the world. The scene or
  // the parent owns the object; the caller gets a reference.
  GameObject& add(const std::string& name, Vec2 position = {}, GameObject* parent = nullptr) {
    auto o = std::make_unique<GameObject>(name);
    o->transform().setLocalPosition(position);
    return parent ? parent->addChild(std::move(o)) : scene.addRoot(std::move(o));
  }
  template <class C = BoxCollider2D>
  C& collider(GameObject& o, bool trigger = false) {
    C& c = o.addComponent<C>();
    c.isTrigger = trigger;
    return c;
  }
  ContactRecorder& record(GameObject& o) {
    auto& r = o.addComponent<ContactRecorder>();
    r.calls = &calls;
    return r;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame();
  }

  // Members are built in this order, and the physics system needs the engine to exist before it
  // can be added.
  Engine engine{options()};
  PhysicsSystem& physics = engine.addSystem(std::make_unique<PhysicsSystem>(engine));
  Scene scene{"physics_test", 0};
  Calls calls;
};

}  // namespace sg::test
