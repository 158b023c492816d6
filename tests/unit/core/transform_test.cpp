/*
 * Checks world and local poses through parent changes, path lookup, and the effect of an inactive
 * parent. Each test loads a small scene from JSON, takes transforms out of it by path and changes
 * them directly; results are read back at once, without running a frame in between.
 */
#include <gtest/gtest.h>

#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// Rotations leave small rounding errors, so poses are compared within a tolerance and not for
// equality.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

class TransformTest : public EngineTest {};

TEST_F(TransformTest, ChildWorldPoseFollowsRotatedScaledParent) {
  Scene& s = openJson(R"({"objects":[{"name":"P","position":[10,0],"rotation":[0,0,90],"scale":[2,2],
                          "children":[{"name":"C","position":[1,0]}]}]})");
  Transform& c = s.findByPath("P/C")->transform();
  // The local (1,0) is scaled to (2,0), turned 90 degrees to (0,2), then moved by (10,0).
  expectNear(c.position(), {10, 2, 0});
  expectNear(c.eulerAngles(), {0, 0, 90});
  expectNear(c.lossyScale(), {2, 2, 1});
  c.setPosition({0, 0, 0});
  expectNear(c.position(), {0, 0, 0});
  // The same steps undone: (0,0) less (10,0) is (-10,0), turned back to (0,10), then halved.
  expectNear(c.localPosition(), {0, 5, 0});
}

struct ReparentCase {
  const char* name;
  friend void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }
  bool keepWorld;
  Vec3 expectedWorld;
};

class Reparent : public EngineTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(Reparent, KeepsOrTakesWorldPosition) {
  Scene& s = openJson(R"({"objects":[{"name":"A","position":[3,4]},
                                     {"name":"B","position":[-2,1],"rotation":[0,0,180],"scale":[0.5,0.5]}]})");
  Transform& a = s.findByPath("A")->transform();
  Transform& b = s.findByPath("B")->transform();
  a.setParent(&b, GetParam().keepWorld);
  EXPECT_EQ(a.parent(), &b);
  // A stops being a root while it has a parent, and becomes one again when the parent is cleared.
  EXPECT_EQ(s.roots().size(), 1u);
  expectNear(a.position(), GetParam().expectedWorld);
  // Detaching keeps the world position in both cases, so the expected value stays the same.
  a.setParent(nullptr, true);
  EXPECT_EQ(s.roots().size(), 2u);
  expectNear(a.position(), GetParam().expectedWorld);
}

INSTANTIATE_TEST_SUITE_P(Cases, Reparent,
                         ::testing::Values(ReparentCase{"keep_world", true, {3, 4, 0}},
                                           // local (3,4) under B: rotated 180, halved, moved by (-2,1)
                                           ReparentCase{"keep_local", false, {-3.5f, -1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A path that leads nowhere gives null, but a bad child index or a parent from the object's own
// subtree throws, as that would close a loop.
TEST_F(TransformTest, FindAndChildAccessAreChecked) {
  Scene& s = openJson(R"({"objects":[{"name":"Car","children":[{"name":"Body","children":[{"name":"Wheel"}]}]}]})");
  Transform& car = s.findByPath("Car")->transform();
  ASSERT_NE(car.find("Body/Wheel"), nullptr);
  EXPECT_EQ(car.find("Body/Nothing"), nullptr);
  EXPECT_THROW(car.child(3), std::out_of_range);
  EXPECT_THROW(car.setParent(car.find("Body")), std::invalid_argument);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDisables) {
  Scene& s = openJson(R"({"objects":[{"name":"Off","active":false},
      {"name":"Probe","components":[{"type":"LifecycleProbe","label":"probe"}]}]})");
  frames(1);
  s.findByPath("Probe")->transform().setParent(&s.findByPath("Off")->transform());
  EXPECT_FALSE(s.findByPath("Off/Probe")->activeInHierarchy());
  // The disable happens within setParent itself; no frame runs before the log is read.
  EXPECT_EQ(logSince().back(), "probe: onDisable");
}

}  // namespace
}  // namespace sg::test
