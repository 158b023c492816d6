// Collider geometry as the pointer sees it (bounds, point inside) with the object's scale,
// rotation and offset; scaled shapes as the physics sees them; bad values and scene data.
#include <gtest/gtest.h>

#include <functional>

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_loader.h"
#include "physics_fixture.h"

namespace sg::test {
namespace {

using Colliders = PhysicsTest;

// Each case places an object, adds one collider and queries it before another frame runs, so the
// answers come from the fields and transform as they stand. Some probes lie inside the bounds but
// outside the shape: the circle's radius is 0.5 * 3 = 1.5, and (1.1, 1.1) is about 1.56 from its
// centre.
TEST_F(Colliders, BoundsAndPointTestsFollowOffsetScaleAndRotation) {
  struct Probe {
    Vec2 point;
    bool inside;
  };
  struct Case {
    std::string name;
    Vec3 position, rotation, scale;
    std::function<void(GameObject&)> make;
    Bounds2D bounds;
    std::vector<Probe> probes;
  };
  const std::vector<Case> cases = {
      {"box with offset, scaled 2",
       {1, 1},
       {},
       {2, 2, 1},
       [](GameObject& o) {
         auto& b = o.addComponent<BoxCollider2D>();
         b.size = {1, 0.5f};
         // The offset is scaled before the position is added: 0.5 * 2 + 1 puts the centre at x =
         // 2, with y = 1. The size doubles to 2 by 1, which gives bounds from (1, 0.5) to (3,
         // 1.5).
         b.offset = {0.5f, 0};
       },
       {{1, 0.5f}, {3, 1.5f}},
       {{{2.9f, 1.4f}, true}, {{0.9f, 1}, false}, {{2, 1.6f}, false}}},
      {"box turned a quarter",
       {0, 0},
       {0, 0, 90},
       {1, 1, 1},
       [](GameObject& o) { o.addComponent<BoxCollider2D>().size = {4, 1}; },
       {{-0.5f, -2}, {0.5f, 2}},
       {{{0, 1.9f}, true}, {{1.9f, 0}, false}}},
      {"circle on a stretched object keeps round, sized by the larger scale",
       {0, 0},
       {},
       {1, 3, 1},
       [](GameObject& o) { o.addComponent<CircleCollider2D>().radius = 0.5f; },
       {{-1.5f, -1.5f}, {1.5f, 1.5f}},
       {{{1.4f, 0}, true}, {{1.1f, 1.1f}, false}}},
      {"concave polygon: the notch is outside",
       {0, 0},
       {},
       {1, 1, 1},
       [](GameObject& o) {
         // The notch runs from x = 1 to 2 above y = 1, so (1.5, 2) is within the bounds yet
         // outside the shape, while (1.5, 0.5) below it is inside.
         o.addComponent<PolygonCollider2D>().points = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
       },
       {{0, 0}, {3, 3}},
       {{{1.5f, 2}, false}, {{0.5f, 2.5f}, true}, {{2.5f, 2.5f}, true}, {{1.5f, 0.5f}, true}}},
      {"mirrored polygon",
       {0, 0},
       {},
       {-1, 1, 1},
       [](GameObject& o) { o.addComponent<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {0, 2}}; },
       {{-2, 0}, {0, 2}},
       {{{-0.5f, 0.5f}, true}, {{0.5f, 0.5f}, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = add("Shape");
    o.transform().setLocalPosition(c.position);
    o.transform().setLocalEulerAngles(c.rotation);
    o.transform().setLocalScale(c.scale);
    c.make(o);
    const Collider2D& col = *o.getComponent<Collider2D>();
    Bounds2D b = col.bounds();
    EXPECT_NEAR(b.min.x, c.bounds.min.x, 1e-4f);
    EXPECT_NEAR(b.min.y, c.bounds.min.y, 1e-4f);
    EXPECT_NEAR(b.max.x, c.bounds.max.x, 1e-4f);
    EXPECT_NEAR(b.max.y, c.bounds.max.y, 1e-4f);
    for (const auto& p : c.probes) EXPECT_EQ(col.overlapPoint(p.point), p.inside) << p.point.x << "," << p.point.y;
    // Destroying is queued, so a frame runs to clear the object away before the next case adds its
    // own.
    destroy(o);
    frames(1);
  }
}

TEST_F(Colliders, TheObjectsScaleSizesTheSolidShapeAndAChangeOfScaleRebuildsIt) {
  GameObject& block = add("Block");
  block.transform().setLocalScale({4, 2, 1});
  collider(block);  // 1x1, scaled to 4x2: its top is at y = 1
  GameObject& ball = add("Ball", {0.5f, 3});
  ball.addComponent<Rigidbody2D>();
  collider<CircleCollider2D>(ball).radius = 0.25f;
  // Time to fall and settle. The ball rests at half the scaled height plus its radius: 2 / 2 +
  // 0.25 = 1.25.
  frames(100);
  EXPECT_NEAR(ball.transform().position().y, 1.25f, 0.02f);  // resting on the scaled top

  block.transform().setLocalScale({4, 2.4f, 1});  // grows under it: pushed up to rest on y = 1.2
  // Nothing moves the ball directly, so a solid shape left at its old size would keep it at 1.25;
  // the rebuilt one lifts it to 2.4 / 2 + 0.25 = 1.45.
  frames(60);
  EXPECT_NEAR(ball.transform().position().y, 1.45f, 0.02f);
}

TEST_F(Colliders, ACollidersChildShapesRideOnTheAncestorsBody) {
  GameObject& cart = add("Cart", {0, 5});
  auto& rb = cart.addComponent<Rigidbody2D>();
  GameObject& bumper = add("Bumper", {1, 0}, &cart);
  auto& box = collider(bumper);
  // The bumper has no Rigidbody2D of its own, so its box belongs to the one on the parent.
  EXPECT_EQ(box.attachedRigidbody(), &rb);
  frames(10);
  // It fell with the cart, keeping its place on it.
  EXPECT_LT(cart.transform().position().y, 4.95f);
  EXPECT_NEAR(bumper.transform().position().x, 1, 1e-4f);
  EXPECT_NEAR(bumper.transform().position().y, cart.transform().position().y, 1e-4f);
  // Checked with no frame in between: a disabled body stops counting as attached at once.
  rb.setEnabled(false);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
}

TEST_F(Colliders, BadShapesAreReportedOnceByObjectAndFieldAndTouchNothing) {
  struct Case {
    std::string name;
    std::function<void(GameObject&)> make;
    std::string message;
  };
  // Edges are numbered from 0 by their first point. In the bow tie, edge 0 runs from (0, 0) to (1,
  // 1) and edge 2 from (1, 0) to (0, 1), so they cross at (0.5, 0.5).
  const std::vector<Case> cases = {
      {"flat box", [](GameObject& o) { o.addComponent<BoxCollider2D>().size = {0, 1}; },
       "BoxCollider2D on /Bad: size 0,1 must be above zero in both directions"},
      {"negative radius", [](GameObject& o) { o.addComponent<CircleCollider2D>().radius = -1; },
       "CircleCollider2D on /Bad: radius -1 must be above zero"},
      {"bow tie", [](GameObject& o) { o.addComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}, {1, 0}, {0, 1}}; },
       "PolygonCollider2D on /Bad: points its edges 0 and 2 cross"},
      {"two points", [](GameObject& o) { o.addComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}}; },
       "PolygonCollider2D on /Bad: points needs at least 3 points, has 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The log and the call list outlive a case, so both are emptied to keep earlier lines out of
    // these checks.
    log::clearHistory();
    calls.clear();
    GameObject& tool = add("Tool");
    // The tool's trigger covers the origin, where the bad object stands too, so a shape built from
    // the bad values would show up as a recorded call.
    collider(tool, true).size = {3, 3};
    record(tool);
    GameObject& bad = add("Bad");
    c.make(bad);
    bad.getComponent<Collider2D>()->isTrigger = true;
    frames(3);
    // The bad value stays in place for three frames; counting the lines catches a repeated report
    // as well as a missing one.
    int said = 0;
    for (const auto& line : log::history())
      if (line.text.find(c.message) != std::string::npos) ++said;
    EXPECT_EQ(said, 1);
    EXPECT_EQ(calls, Calls{});
    destroy(tool);
    destroy(bad);
    frames(1);
  }
}

TEST_F(Colliders, ObjectsScaledToNothingTouchNothingUntilTheyGrow) {
  GameObject& tool = add("Tool");
  collider(tool, true);
  record(tool);
  GameObject& popper = add("Popper");
  popper.transform().setLocalScale({0, 0, 1});  // a pop-in animation starts from nothing
  collider(popper);
  log::clearHistory();
  frames(2);
  EXPECT_EQ(calls, Calls{});
  // A zero scale is a passing state and not a bad field, so unlike the flat box above it must not
  // log an error.
  for (const auto& line : log::history()) EXPECT_NE(line.level, log::Line::Level::Error) << line.text;
  popper.transform().setLocalScale({1, 1, 1});
  frames(1);
  // Two steps passed at scale zero, so the meeting falls in step 3. Popper has no recorder, hence
  // one line and not a pair.
  EXPECT_EQ(calls, (Calls{"3 Tool enter Popper"}));
}

// Scales multiply numbers a scene keeps in range; a circle grown past what Box2D takes is
// given to it as nothing, whether it is built anew or resized in place.
TEST_F(Colliders, ACircleScaledPastWhatBox2DTakesTouchesNothing) {
  GameObject& tool = add("Tool", {1000, 0});
  collider(tool, true);
  record(tool);
  GameObject& balloon = add("Balloon");
  balloon.addComponent<Rigidbody2D>().gravityScale = 0;
  collider<CircleCollider2D>(balloon).radius = 0.5f;
  // The circle first exists at its normal size. The scale then makes its radius 0.5 * 1e9 = 5e8,
  // which would cover the tool 1000 units away if such a shape were built.
  frames(1);
  balloon.transform().setLocalScale({1e9f, 1e9f, 1});
  frames(2);
  EXPECT_EQ(calls, Calls{});
}

TEST_F(Colliders, SceneFilesNameBodyTypesAndJointValuesAndBadOnesAreRefused) {
  auto load = [&](const char* text) {
    return engine.scenes().loader().loadJson(nlohmann::json::parse(text), "scene test.json", "test", 0);
  };
  auto scene = load(R"({"objects": [
      {"name": "Car", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5},
        {"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true},
        {"type": "WheelJoint2D", "connectedBody": "/Wheel", "useMotor": true,
         "motor": {"motorSpeed": -300, "maxMotorTorque": 800}, "suspension": {"frequency": 4}}]},
      {"name": "Wheel", "components": [{"type": "Rigidbody2D"}, {"type": "CircleCollider2D", "radius": 0.3}]}]})");
  GameObject& car = *scene->findByPath("Car");
  EXPECT_EQ(car.getComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Kinematic);
  EXPECT_TRUE(car.getComponent<BoxCollider2D>()->isTrigger);
  auto* joint = car.getComponent<WheelJoint2D>();
  // Wheel comes after Car in the file, so the path has to resolve to an object listed later.
  EXPECT_EQ(joint->connectedBody.get(), scene->findByPath("Wheel")->getComponent<Rigidbody2D>());
  EXPECT_EQ(joint->motor, (JointMotor2D{-300, 800}));
  // The file gives only the frequency; 0.7 and 90 are defaults that a partly filled value must
  // leave alone.
  EXPECT_EQ(joint->suspension, (JointSuspension2D{0.7f, 4, 90}));
  const TypeInfo* info = TypeRegistry::instance().infoOf(*car.getComponent<Rigidbody2D>());
  EXPECT_EQ(info->findField("bodyType")->toText(car.getComponent<Rigidbody2D>()), "Kinematic");
  EXPECT_EQ(TypeRegistry::instance().infoOf(*joint)->findField("motor")->toText(joint), "-300,800");

  struct Bad {
    const char* json;
    const char* says;
  };
  // Entries count from 0, so in the last case the one-number point [1] is entry 1.
  const Bad bad[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Rigidbody2D", "bodyType": "Flying"}]}]})",
       "field `bodyType`: expected Dynamic, Kinematic or Static, got `Flying`"},
      {R"({"objects": [{"name": "A", "components": [{"type": "WheelJoint2D", "motor": {"speed": 3}}]}]})",
       "field `motor`: unknown key `speed`; expected motorSpeed, maxMotorTorque"},
      {R"({"objects": [{"name": "A", "components": [{"type": "PolygonCollider2D", "points": [[0, 0], [1]]}]}]})",
       "field `points`: entry 1"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.json);
    try {
      load(b.json);
      // Reached only when the load returns, which means a bad scene was accepted.
      ADD_FAILURE() << "loaded";
    } catch (const SceneLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("/A"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sg::test
