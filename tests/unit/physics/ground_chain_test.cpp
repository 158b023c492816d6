// Ground chains: tiles that meet edge to edge become one outline; marked ground in the
// physics carries what stands on it, and a tile that goes takes its part of the ground along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/collider_shape.h"
#include "engine/physics/ground_chain.h"
#include "physics_fixture.h"

namespace sg::test {
namespace {

std::vector<Vec2> box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

TEST(GroundChain, TilesMeetingEdgeToEdgeBecomeOneOutline) {
  struct Case {
    const char* name;
    std::vector<std::vector<Vec2>> tiles;
    std::size_t loops, points;  // 0 loops: they do not join cleanly
  };
  std::vector<Vec2> clockwise = box(2, 0, 3, 1);
  std::reverse(clockwise.begin(), clockwise.end());
  const std::vector<Case> cases = {
      {"one tile", {box(0, 0, 1, 1)}, 1, 4},
      // The seams' points fall on straight runs and go; either winding; rounding apart by 0.01.
      {"a row of three", {box(0, 0, 1, 1), box(1.004f, 0, 2, 1), clockwise}, 1, 4},
      {"a step up", {box(0, 0, 1, 1), {{1, 0}, {2, 0}, {2, 2}, {1, 1}}}, 1, 5},
      {"two grounds apart", {box(0, 0, 1, 1), box(5, 0, 6, 1)}, 2, 4},
      // Half of one tile's side meets the other: no clean seam.
      {"a side met by half", {box(0, 0, 1, 2), box(1, 0, 2, 1)}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto loops = ground::mergeOutlines(c.tiles, 0.02f);
    ASSERT_EQ(loops.size(), c.loops);
    for (const auto& loop : loops) {
      EXPECT_EQ(loop.points.size(), c.points);
      EXPECT_GT(shape::signedArea2(loop.points), 0);  // solid on the left, anticlockwise
    }
  }
}

using GroundChainPhysics = PhysicsTest;

TEST_F(GroundChainPhysics, MarkedTilesCarryABallAndATileThatGoesLeavesAGap) {
  std::vector<GameObject*> tiles;
  for (int i = 0; i < 3; ++i) {
    GameObject& tile = add("Tile" + std::to_string(i), {float(i) * 2, 0});
    auto& c = collider<PolygonCollider2D>(tile);
    c.points = {{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}};
    c.groundChain = true;
    tiles.push_back(&tile);
  }
  GameObject& ball = add("Ball", {2, 2});
  ball.addComponent<Rigidbody2D>();
  collider<CircleCollider2D>(ball).radius = 0.25f;
  record(ball);
  frames(100);
  EXPECT_NEAR(ball.transform().position().y, 0.75f, 0.02f);  // on the middle tile's top
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].substr(calls[0].find(' ') + 1), "Ball collision Tile0");  // the ground is one, named by its first tile

  engine.world().destroy(*tiles[1]);
  frames(60);
  EXPECT_LT(ball.transform().position().y, -1.0f);  // fell through where the middle tile was
}

TEST_F(GroundChainPhysics, AShapeThatGrowsInPlaceKeepsItsContact) {
  // A pulsing ball on a block: one collision, however the ball's scale moves.
  GameObject& block = add("Block");
  collider(block).size = {4, 1};
  GameObject& ball = add("Ball", {0, 0.8f});
  ball.addComponent<Rigidbody2D>();
  collider<CircleCollider2D>(ball).radius = 0.25f;
  record(ball);
  for (int f = 0; f < 120; ++f) {
    float s = 1 + 0.02f * std::sin(f * 0.05f);  // gently: it never lifts off
    ball.transform().setLocalScale({s, s, 1});
    frames(1);
  }
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_NEAR(ball.transform().position().y, 0.5f + 0.25f * ball.transform().localScale().x, 0.02f);
}

}  // namespace
}  // namespace sg::test
