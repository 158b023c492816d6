// Where a press goes: from the collider hit upwards to the nearest object that handles
// presses, which then gets the drags and the release.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// A tool with a contact child that handles nothing; a panel and its knob that both handle
// presses; and an object with no handler anywhere above it.
constexpr const char* kScene = R"({"objects":[
  {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]},
  {"name":"Tool","position":[-4,0],
   "components":[{"type":"SpriteRenderer","sprite":"bubble"},{"type":"BoxCollider2D","size":[2,2]},
                 {"type":"PointerProbe","label":"tool","followPointer":true}],
   "children":[{"name":"Nozzle","position":[-0.8,-0.8],
                "children":[{"name":"Tip","components":[{"type":"CircleCollider2D","radius":0.3,"isTrigger":true}]}]}]},
  {"name":"Panel","position":[0,0],
   "components":[{"type":"BoxCollider2D","size":[2,2]},{"type":"PointerProbe","label":"panel"}],
   "children":[{"name":"Knob","position":[0.5,0.5],
                "components":[{"type":"CircleCollider2D","radius":0.3},{"type":"PointerProbe","label":"knob"}]}]},
  {"name":"Shelf","position":[4,0],"children":[{"name":"Box","components":[{"type":"BoxCollider2D","size":[1,1]}]}]}]})";

class PointerRouting : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = &openJson(kScene);
    frames(1);
  }
  Vec2 screenOf(Vec2 world) { return Camera::main()->worldToScreen({world.x, world.y, 0}).xy(); }
  void pressMoveRelease(Vec2 at, Vec2 to) {
    Input::current().feedPointerDown(screenOf(at));
    frames(1);
    for (int i = 0; i < 5; ++i) {
      Input::current().feedPointerMove(screenOf(to));
      frames(1);
    }
    Input::current().feedPointerUp(screenOf(to));
    frames(1);
  }
  int count(const std::string& text) {
    auto lines = logSince();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != l.npos; }));
  }
  Scene* scene_ = nullptr;
};

TEST_F(PointerRouting, APressOnAContactChildGoesToTheToolAboveIt) {
  pressMoveRelease({-4.8f, -0.8f}, {-1.8f, 1.2f});
  EXPECT_EQ(count("tool: pointer down"), 1);
  EXPECT_EQ(count("tool: pointer drag"), 1);
  EXPECT_EQ(count("tool: pointer up"), 1);
  // The tool moved with the finger, its contact child with it.
  Vec3 tip = scene_->findByPath("/Tool/Nozzle/Tip")->transform().position();
  EXPECT_NEAR(tip.x, -1.8f, 1e-3);
  EXPECT_NEAR(tip.y, 1.2f, 1e-3);
}

TEST_F(PointerRouting, TheNearestHandlerTakesThePressAndNoOneAboveIt) {
  pressMoveRelease({0.5f, 0.5f}, {1, 1});
  EXPECT_EQ(count("knob: pointer down"), 1);
  EXPECT_EQ(count("knob: pointer up"), 1);
  EXPECT_EQ(count("panel: pointer"), 0);
}

TEST_F(PointerRouting, APressThatNoOneHandlesIsDroppedQuietly) {
  pressMoveRelease({4, 0}, {3, 0});
  EXPECT_EQ(count(": pointer"), 0);
  EXPECT_EQ(scene_->findByPath("/Shelf/Box")->transform().position(), (Vec3{4, 0, 0}));
}

}  // namespace
}  // namespace sg::test
