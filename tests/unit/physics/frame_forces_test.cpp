// A force added once a frame, from update, at a frame rate that is not the physics rate: each
// frame's push is spent by the next physics step, none is lost in a frame without a step and
// none is spent twice in a frame with two.
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace sg::test {
namespace {

struct FramePusher : Component {
  Vec2 force;
  bool perStep = false;  // push from fixedUpdate instead, once per physics step
  void update() override {
    if (!perStep) gameObject().getComponent<Rigidbody2D>()->addForce(force);
  }
  void fixedUpdate() override {
    if (perStep) gameObject().getComponent<Rigidbody2D>()->addForce(force);
  }
};

TEST(FrameForces, AForceAddedEveryFrameIsSpentOncePerFrameWhateverTheFrameRate) {
  struct Case {
    const char* name;
    double frameDelta;
    bool perStep;
    int frames;
    float expectVy;  // 2 N on 1 kg for 0.02 s a push, times the pushes spent in 10 s
  };
  const Case cases[] = {
      {"60 frames a second, fewer steps than frames", 1.0 / 60, false, 600, 0.04f * 599},
      {"25 frames a second, two steps a frame", 1.0 / 25, false, 250, 0.04f * 249},
      {"pushed every physics step instead", 1.0 / 60, true, 600, 0.04f * 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineOptions o;
    o.withSystems = false;
    o.fixedFrameDelta = c.frameDelta;
    Engine engine(o);
    PhysicsSystem& physics = engine.addSystem(std::make_unique<PhysicsSystem>(engine));
    physics.setGravity({0, 0});
    Scene scene{"frame_forces", 0};
    engine.world().install(scene);
    GameObject& puck = scene.addRoot(std::make_unique<GameObject>("Puck"));
    auto& rb = puck.addComponent<Rigidbody2D>();
    rb.linearDrag = 0;
    puck.addComponent<CircleCollider2D>();
    auto& pusher = puck.addComponent<FramePusher>();
    pusher.force = {0, 2};  // slow enough to stay under Box2D's speed limit
    pusher.perStep = c.perStep;
    for (int i = 0; i < c.frames; ++i) engine.frame();
    // The last frame's push (or a step's, at the seam) may still wait for the next step.
    EXPECT_NEAR(rb.velocity.y, c.expectVy, 0.045f);
    engine.world().uninstall(scene);
  }
}

}  // namespace
}  // namespace sg::test
