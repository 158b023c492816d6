// particle_system_test.cpp — particle systems stepped by real engine frames: bursts emit
// exactly their count, particles die at their lifetime, gravity and launch direction move
// them, stop ends emission, play restarts it, world and local space, colour over life, the
// same seed gives the same sparks, and malformed settings are rejected with what is wrong.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_system_updater.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"

namespace {

using namespace sg;
using nlohmann::json;

// Builds an Engine whose frames each advance an eighth of a second, puts ParticleSystem components
// in its world and checks their sparks after a counted number of frames. Settings are written
// first, play() then starts a cycle, and frame() steps it through the ParticleSystemUpdater. Two
// tests do without the fixture: one compares the random draws of separate engines, the other reads
// settings from scene JSON. An eighth is exact in binary, so summed steps land precisely on 0.5 or
// 1 and times can be compared with EXPECT_EQ.
constexpr double kDt = 0.125;

EngineOptions simulated(std::uint32_t seed = 5489u) {
  EngineOptions o;
  o.fixedFrameDelta = kDt;
  o.seed = seed;
  o.withSystems = false;
  return o;
}

class ParticleTest : public ::testing::Test {
 protected:
  // The options ask for no systems, so the updater is added by hand; without it, frames would pass
  // and no spark would be stepped.
  ParticleTest() : engine_(simulated()) { engine_.addSystem(std::make_unique<ParticleSystemUpdater>(engine_)); }

  // A system that waits to be played, on an object at `position`.
  ParticleSystem& emitter(Vec3 position = {}) {
    auto object = std::make_unique<GameObject>("Sparkles");
    object->transform().setLocalPosition(position);
    auto& p = object->addComponent<ParticleSystem>();
    // Cleared before the object joins the scene, so that each test chooses its settings first and
    // starts the cycle itself.
    p.playOnAwake = false;
    // The scene owns the object from here on; the returned reference is good for as long as the
    // object stays in it.
    engine_.world().persistentScene().addRoot(std::move(object));
    return p;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame();
  }

  Engine engine_;
};

TEST_F(ParticleTest, BurstsEmitExactlyTheirCountAtTheirTime) {
  ParticleSystem& p = emitter();
  p.startLifetime = 10;
  p.duration = 2;
  p.bursts = {{0, 25}, {0.5f, 10}};
  p.play();  // between frames: the next frame is its first step
  frames(1);
  EXPECT_EQ(p.time(), 0.125);
  EXPECT_EQ(p.particles().size(), 25u);
  frames(2);
  EXPECT_EQ(p.particles().size(), 25u);
  // The fourth step ends exactly at 0.5 and already fires the burst set for 0.5, giving 25 + 10 =
  // 35.
  frames(1);
  EXPECT_EQ(p.time(), 0.5);
  EXPECT_EQ(p.particles().size(), 35u);
  // These 30 frames run to 4.25 s, past the 2 s cycle: without looping nothing is emitted again,
  // and a lifetime of 10 keeps all 35 alive.
  frames(30);
  EXPECT_EQ(p.particles().size(), 35u);

  // Looping: the bursts come again each cycle.
  p.looping = true;
  p.duration = 1;
  p.startLifetime = 100;
  // Playing again keeps the 35 sparks already out, so the burst at 0 brings them to 60.
  p.play();
  frames(1);
  EXPECT_EQ(p.particles().size(), 60u);
  frames(7);  // the burst at 0.5, then the next cycle's at 0
  // Eight steps of 0.125 fill the 1 s cycle and the time wraps to 0 rather than reading 1. The
  // count is 60 + 10 + 25 = 95.
  EXPECT_EQ(p.time(), 0);
  EXPECT_EQ(p.particles().size(), 95u);
  frames(4);
  EXPECT_EQ(p.particles().size(), 105u);
}

TEST_F(ParticleTest, ParticlesDieAtTheirLifetime) {
  ParticleSystem& p = emitter();
  p.startLifetime = 1;
  p.bursts = {{0, 5}};
  p.play();
  frames(7);  // 0.875 s old: emitted at the start of the first step
  ASSERT_EQ(p.particles().size(), 5u);
  EXPECT_FLOAT_EQ(p.particles()[0].age, 0.875f);
  frames(1);
  EXPECT_TRUE(p.particles().empty());

  // A random lifetime: each one lives its own draw, never longer.
  p.startLifetime = {0.25f, 0.75f};
  p.bursts = {{0, 200}};
  p.play();
  std::vector<float> lifetimes;
  for (int i = 0; i < 8; ++i) {
    frames(1);
    for (const Particle& q : p.particles()) {
      // Strictly less: a spark is removed in the step where its age reaches its lifetime, so none
      // is seen with the two equal.
      ASSERT_LT(q.age, q.lifetime);
      ASSERT_GE(q.lifetime, 0.25f);
      ASSERT_LE(q.lifetime, 0.75f);
    }
    // Each entry is the number of sparks alive after that frame. The eighth comes at 1 s, beyond
    // the longest lifetime of 0.75, so it must be 0.
    lifetimes.push_back(static_cast<float>(p.particles().size()));
  }
  EXPECT_EQ(lifetimes.front(), 200);
  EXPECT_GT(lifetimes[3], 0);    // 0.375 s: some are still out...
  EXPECT_LT(lifetimes[3], 200);  // ...and some are gone
  EXPECT_EQ(lifetimes.back(), 0);
}

TEST_F(ParticleTest, GravityPullsAndTheLaunchFollowsDirectionAndTheEmittersTurn) {
  ParticleSystem& drop = emitter({3, 4, 0});
  drop.startSpeed = 0;
  drop.startLifetime = 5;
  drop.gravity = {0, -10};
  drop.bursts = {{0, 1}};
  drop.play();
  frames(1);
  ASSERT_EQ(drop.particles().size(), 1u);
  EXPECT_EQ(drop.worldPosition(drop.particles()[0]), (Vec2{3, 4}));
  float lastY = 4;
  // The spark has not moved after its first frame, so these eight steps make up the whole fall: 8
  // x 0.125 x -10 gives the velocity of -10. Adding gravity before each move would give a drop of
  // 1.25 x 0.125 x (1 + ... + 8) = 5.625 against the exact 5, which the 0.7 tolerance allows.
  for (int i = 0; i < 8; ++i) {
    frames(1);
    EXPECT_LT(drop.particles()[0].position.y, lastY);
    lastY = drop.particles()[0].position.y;
  }
  EXPECT_NEAR(drop.particles()[0].velocity.y, -10, 1e-4f);
  EXPECT_NEAR(lastY, 4 - 0.5f * 10, 0.7f);  // one second of falling, stepped
  EXPECT_EQ(drop.particles()[0].position.x, 3);

  ParticleSystem& nozzle = emitter();
  nozzle.transform().setLocalEulerAngles({0, 0, 90});
  nozzle.direction = 0;  // along the nozzle, which points up once turned
  nozzle.startSpeed = 2;
  // The spread is the full width of the fan, half to each side: 90 degrees from the turn, give or
  // take 15, is 75 to 105.
  nozzle.spreadAngle = 30;
  nozzle.bursts = {{0, 50}};
  nozzle.play();
  frames(1);
  for (const Particle& q : nozzle.particles()) {
    const float angle = std::atan2(q.velocity.y, q.velocity.x) / kDegToRad;
    EXPECT_GE(angle, 75 - 1e-3f);
    EXPECT_LE(angle, 105 + 1e-3f);
    EXPECT_NEAR(q.velocity.length(), 2, 1e-4f);
  }
}

TEST_F(ParticleTest, StopEndsEmissionAndTheParticlesOutLiveOn) {
  ParticleSystem& p = emitter();
  p.looping = true;
  p.rateOverTime = 40;
  p.startLifetime = 0.5f;
  p.play();
  frames(9);  // one second of emission
  EXPECT_TRUE(p.isPlaying());
  const std::size_t out = p.particles().size();
  // 40 a second is 5 a step, and a lifetime of 0.5 covers 4 steps: 5 x 4 = 20.
  EXPECT_EQ(out, 20u);  // half a second's worth is alive at a time

  p.stop();
  EXPECT_FALSE(p.isPlaying());
  frames(1);
  EXPECT_GT(p.particles().size(), 0u);
  EXPECT_LT(p.particles().size(), out);
  // Five frames since stop() make 0.625 s, longer than the 0.5 s that even the youngest spark can
  // live.
  frames(4);
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.isPlaying());
}

TEST_F(ParticleTest, PlayRestartsTheCycle) {
  ParticleSystem& p = emitter();
  p.duration = 1;
  p.startLifetime = 3;
  p.bursts = {{0, 10}};
  frames(3);
  EXPECT_TRUE(p.particles().empty());  // not played on awake
  EXPECT_FALSE(p.isPlaying());

  p.play();
  frames(4);
  EXPECT_EQ(p.time(), 0.5);
  EXPECT_EQ(p.particles().size(), 10u);
  // Restarts the time from 0 in mid-cycle without clearing the sparks.
  p.play();
  frames(1);
  EXPECT_EQ(p.time(), 0.125);
  EXPECT_EQ(p.particles().size(), 20u);  // a new burst; the first sparks are still out

  // Played once: playing through its cycle, then while sparks remain, then not.
  frames(7);
  EXPECT_EQ(p.time(), 1);
  EXPECT_TRUE(p.isPlaying());
  // 28 frames after the second play() are 3.5 s, so the second burst, with its 3 s lifetime, is
  // gone too.
  frames(20);
  EXPECT_TRUE(p.particles().empty());
  EXPECT_FALSE(p.isPlaying());

  // Scenarios read and set `isPlaying`.
  const FieldInfo* isPlaying = TypeRegistry::instance().infoOf(p)->findField("isPlaying");
  EXPECT_EQ(isPlaying->toText(&p), "false");
  // Setting the field to true acts as play(): the single cycle was over, so ten new sparks can
  // only come from a fresh start.
  isPlaying->fromText(&p, "true");
  frames(1);
  EXPECT_EQ(p.particles().size(), 10u);
  EXPECT_EQ(isPlaying->toText(&p), "true");
}

TEST_F(ParticleTest, WorldSparksStayBehindLocalOnesTravelWithTheEmitter) {
  ParticleSystem& world = emitter();
  ParticleSystem& local = emitter();
  local.simulationSpace = SimulationSpace::Local;
  for (ParticleSystem* p : {&world, &local}) {
    p->startSpeed = 0;
    p->startLifetime = 5;
    p->bursts = {{0, 1}};
    p->play();
  }
  // Both sparks are born while the emitters stand at the origin. With no start speed, the later
  // move alone decides where each one is seen.
  frames(1);
  world.transform().setPosition({5, 0, 0});
  local.transform().setPosition({5, 0, 0});
  frames(1);
  EXPECT_EQ(world.worldPosition(world.particles().at(0)), (Vec2{0, 0}));
  EXPECT_EQ(local.worldPosition(local.particles().at(0)), (Vec2{5, 0}));
}

TEST_F(ParticleTest, ColourAndSizeChangeOverLife) {
  ParticleSystem& p = emitter();
  p.startLifetime = 1;
  p.startColor = {1, 1, 0, 1};
  p.colorOverLifetime = true;
  p.endColor = {1, 0, 0, 0};
  p.startSize = 0.4f;
  // The end size is a factor on the start size, not a size of its own: halfway the factor is 0.75,
  // and 0.4 x 0.75 = 0.3.
  p.endSize = 0.5f;
  p.bursts = {{0, 1}};
  p.play();
  frames(4);  // half its life
  const Particle& q = p.particles().at(0);
  EXPECT_EQ(q.color, (Color{1, 0.5f, 0, 0.5f}));
  EXPECT_FLOAT_EQ(q.size, 0.3f);
}

TEST_F(ParticleTest, DeactivatingClearsAndReactivatingReplaysWhenSetToPlayOnAwake) {
  ParticleSystem& p = emitter();
  p.playOnAwake = true;
  p.startLifetime = 5;
  p.bursts = {{0, 7}};
  // The object joined the scene with playOnAwake off, so nothing has started yet; switching it off
  // and on is what makes the new setting take effect.
  p.gameObject().setActive(false);
  p.gameObject().setActive(true);
  frames(1);
  EXPECT_EQ(p.particles().size(), 7u);
  p.gameObject().setActive(false);
  // Checked before another frame runs: the sparks go at the moment of deactivation, not at the
  // next step.
  EXPECT_TRUE(p.particles().empty());
  frames(2);
  p.gameObject().setActive(true);
  frames(1);
  EXPECT_EQ(p.particles().size(), 7u);
}

// Every call has an engine of its own, so no random state carries over from one run to the next.
// The positions are copied out as x, y pairs because the engine and its sparks end with the
// function; 20 sparks give 40 numbers. There is no play() here: the system starts by its default
// settings.
std::vector<float> sparksWithSeed(std::uint32_t seed) {
  Engine engine(simulated(seed));
  engine.addSystem(std::make_unique<ParticleSystemUpdater>(engine));
  auto& p = engine.world().persistentScene().addRoot(std::make_unique<GameObject>("Fx")).addComponent<ParticleSystem>();
  p.spreadAngle = 360;
  p.startSpeed = {1, 3};
  p.radius = 0.5f;
  p.bursts = {{0, 20}};
  engine.frame();
  engine.frame();
  std::vector<float> out;
  for (const Particle& q : p.particles()) out.insert(out.end(), {q.position.x, q.position.y});
  return out;
}

TEST(ParticleRandomness, TheSameSeedGivesTheSameSparks) {
  const auto a = sparksWithSeed(7), b = sparksWithSeed(7), c = sparksWithSeed(8);
  ASSERT_EQ(a.size(), 40u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST(ParticleSettingsJson, AreReadFromScenesAndBadValuesSayWhatIsWrong) {
  Engine engine(simulated());
  SceneLoader loader(SG_TEST_DIR "/unit/particles");
  // Takes the fields by value, so adding the type leaves the caller's case as it was written.
  auto sceneWith = [](json fields) {
    fields["type"] = "ParticleSystem";
    return json{{"objects", {{{"name", "Fx"}, {"components", {fields}}}}}};
  };
  // In nlohmann's brace lists, pairs that begin with a string form an object and other lists an
  // array, hence the extra braces that make `bursts` an array of one entry.
  auto scene = loader.loadJson(sceneWith({{"bursts", {{{"time", 0}, {"count", 30}}}},
                                          {"startSpeed", {2, 4}},
                                          {"startLifetime", 0.5},
                                          {"simulationSpace", "local"},
                                          {"gravity", {0, -9.8}}}),
                               "scene fx", "fx", 0);
  auto* p = scene->roots().at(0)->getComponent<ParticleSystem>();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->bursts.size(), 1u);
  EXPECT_EQ(p->bursts[0].count, 30);
  EXPECT_EQ(p->startSpeed, (FloatRange{2, 4}));
  EXPECT_EQ(p->startLifetime, FloatRange(0.5f));
  EXPECT_EQ(p->simulationSpace, SimulationSpace::Local);

  struct Case {
    json fields;
    const char* message;
  };
  // Messages are compared whole, so a change of wording in the loader must be made here too. The
  // misspelt `cout` must be refused, not ignored, and its entry is printed with the keys sorted,
  // as nlohmann's json stores them, not in the order written.
  const Case cases[] = {
      {{{"simulationSpace", "galaxy"}},
       "scene fx: object /Fx: component `ParticleSystem`: field `simulationSpace`: expected \"world\" or \"local\", got `galaxy`"},
      {{{"startSpeed", {4, 2}}},
       "scene fx: object /Fx: component `ParticleSystem`: field `startSpeed`: expected [min, max] with min <= max, got [4,2]"},
      {{{"bursts", {{{"time", 0}, {"count", -3}}}}},
       "scene fx: object /Fx: component `ParticleSystem`: field `bursts`: entry 0: burst `count` must be a whole number "
       "from 0 to 100000, got -3"},
      {{{"bursts", {{{"time", 0}, {"cout", 3}}}}},
       "scene fx: object /Fx: component `ParticleSystem`: field `bursts`: entry 0: expected a burst { \"time\": s, "
       "\"count\": n }, got {\"cout\":3,\"time\":0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields.dump());
    try {
      loader.loadJson(sceneWith(c.fields), "scene fx", "fx", 0);
      // Unlike FAIL(), this does not leave the function, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const SceneLoadError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST_F(ParticleTest, ANonPositiveDurationIsAnErrorNamingTheObject) {
  ParticleSystem& p = emitter();
  p.duration = 0;
  try {
    // No frame is needed: play() itself checks the duration and throws to its caller. Zero is
    // already refused, and the path in the message comes from the name emitter() gives its object.
    p.play();
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ParticleSystem on /Sparkles: `duration` must be above zero seconds, got 0");
  }
}

}  // namespace
