// The camera fitting that keeps one world width across every screen.
#include "game/menus/match_width.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

constexpr const char* kCameraScene = R"({"objects":[{"name":"Main Camera","tag":"MainCamera",
  "components":[{"type":"Camera","orthographicSize":5},{"type":"MatchWidth","sceneWidth":20}]}]})";

class MatchWidthTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = Screen::current();
  }
  void TearDown() override {
    Screen::current() = saved_;
    EngineTest::TearDown();
  }
  Screen saved_;
};

TEST(MatchWidthSize, HalfHeightKeepsTheWidthForEveryScreen) {
  struct Case {
    float width;
    int px, py;
    float size;
  } const cases[] = {
      {10, 800, 480, 3},           // 10 / 800 x 0.5 x 480
      {20, 1280, 720, 5.625f},     // 16:9
      {20, 1024, 768, 7.5f},       // 4:3 shows more height
      {20, 2340, 1080, 4.615385f}, // 19.5:9 shows less
      {20, 1080, 2340, 21.666666f} // a phone held upright
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(MatchWidth::orthographicSizeFor(c.width, c.px, c.py), c.size, 1e-4f) << c.px << "x" << c.py;
    // Whatever the ratio, exactly sceneWidth units span the screen.
    float visibleWidth = MatchWidth::orthographicSizeFor(c.width, c.px, c.py) * 2 * c.px / c.py;
    EXPECT_NEAR(visibleWidth, c.width, 1e-3f);
  }
}

TEST_F(MatchWidthTest, FollowsTheScreenFromTheFirstFrameAndAfterEveryResize) {
  Screen::current() = {800, 480};
  openJson(kCameraScene);
  frames(1);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6);  // 20 / 800 x 0.5 x 480
  EXPECT_EQ(camera->gameObject().getComponent<MatchWidth>()->_camera.get(), camera);

  Screen::current() = {1024, 768};  // the device turned or the window was resized
  frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 7.5f);
}

// A camera that fits no wider than 16:9 shows the 16:9 height on a wider screen (and more at
// the sides), and fits the width as ever on narrower ones.
TEST_F(MatchWidthTest, AWidestShapeKeepsTheHeightOnWiderScreens) {
  openJson(R"({"objects":[{"name":"Main Camera","tag":"MainCamera","components":[{"type":"Camera"},
    {"type":"MatchWidth","sceneWidth":19.2,"widestShape":1.7777778}]}]})");
  struct Case {
    int px, py;
    float size;
  } const cases[] = {{1920, 1080, 5.4f}, {2340, 1080, 5.4f}, {1024, 768, 7.2f}};
  for (const auto& c : cases) {
    Screen::current() = {c.px, c.py};
    frames(1);
    EXPECT_NEAR(Camera::main()->orthographicSize, c.size, 1e-3f) << c.px << "x" << c.py;
  }
}

TEST_F(MatchWidthTest, WithoutACameraItSaysSoAndTheGameGoesOn) {
  openJson(R"({"objects":[{"name":"Rig","components":[{"type":"MatchWidth"}]}]})");
  frames(2);
  bool reported = false;
  for (const auto& line : logSince()) reported |= line.find("MatchWidth on `Rig` needs a Camera") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace sg::test
