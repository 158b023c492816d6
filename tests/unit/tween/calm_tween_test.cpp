// calm_tween_test.cpp — calm mode as tweens play it: a bounce, a spin and a hop land on their
// end in their first frame and still complete at their usual time; a move goes on moving; a
// quick colour loop is slowed to a gentle pulse. Particles: a share of each burst, slower.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/calm_motion.h"
#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace {

using namespace sg;

constexpr double kDt = 0.125;

EngineOptions simulated() {
  EngineOptions o;
  o.fixedFrameDelta = kDt;
  o.withSystems = false;
  return o;
}

class CalmTweenTest : public ::testing::Test {
 public:
  CalmTweenTest() : engine_(simulated()) {
    engine_.addSystem(std::make_unique<TweenSystem>(engine_));
    CalmMotion::set(true);
  }
  ~CalmTweenTest() override { CalmMotion::set(false); }

  GameObject& object(const std::string& name) {
    return engine_.world().persistentScene().addRoot(std::make_unique<GameObject>(name));
  }

  Engine engine_;
};

TEST_F(CalmTweenTest, SwingsLandAtOnceAndCompleteOnTimeWhileMovesStillMove) {
  GameObject& o = object("Button");
  bool done = false;
  tween::scale(o.transform(), 2.0f, 1.0f).onComplete([&] { done = true; });
  GameObject& spun = object("Wheel");
  tween::rotate(spun.transform(), {0, 0, -360}, 1.0f, RotateMode::Beyond360);
  GameObject& hopper = object("Coin");
  tween::jump(hopper.transform(), {0, 0, 0}, 3.0f, 2, 1.0f);
  GameObject& mover = object("Car");
  tween::moveX(mover.transform(), 8.0f, 1.0f);

  engine_.frame();
  engine_.frame();  // a quarter of the way through their second
  EXPECT_FLOAT_EQ(o.transform().localScale().x, 2.0f);
  EXPECT_FLOAT_EQ(spun.transform().eulerAngles().z, -360.0f);
  EXPECT_FLOAT_EQ(hopper.transform().position().y, 0.0f);
  EXPECT_GT(mover.transform().position().x, 0.0f);
  EXPECT_LT(mover.transform().position().x, 8.0f);
  EXPECT_FALSE(done);
  for (int i = 0; i < 8; ++i) engine_.frame();
  EXPECT_TRUE(done);
}

TEST_F(CalmTweenTest, AQuickColourLoopPulsesNoFasterThanTheSlowestFlash) {
  GameObject& spot = object("PaintSpot");
  auto& sprite = spot.addComponent<SpriteRenderer>();
  tween::blendableColor(sprite, {0, 1, 1, 1}, 0.25f).setLoops(-1);
  // Made before the first frame, it moves in it: 0.125 s is a quarter of the slowed 0.5 s
  // cycle (out-quad 0.4375 of the way), not half of its own 0.25 s.
  engine_.frame();
  EXPECT_NEAR(sprite.color.r, 1.0f - 0.4375f, 0.02f);
}

TEST_F(CalmTweenTest, ABurstSendsAShareOfItsParticlesAtHalfTheSpeed) {
  GameObject& o = object("Sparkles");
  auto& p = o.addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.startSpeed = FloatRange{4};
  p.bursts.push_back({.time = 0, .count = 20});
  p.play();
  p.simulate(0, 1);
  ASSERT_EQ(p.particles().size(), 7u);  // 35% of 20
  EXPECT_NEAR(p.particles().front().velocity.length(), 2.0f, 1e-4f);
}

}  // namespace
