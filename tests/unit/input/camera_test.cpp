// The main camera's choice and its screen ↔ world mapping.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"

namespace sg {
namespace {

// Camera tests on a bare engine without systems: no frames are run and the camera is called
// directly. The scene is installed in the engine's world for the length of each test, which is
// where Camera::main() finds its candidates.
class CameraTest : public ::testing::Test {
 protected:
  // The scene takes ownership, so the returned reference is good for as long as the object stays
  // in it.
  GameObject& add(const char* name, Vec3 position = {}) {
    auto o = std::make_unique<GameObject>(name);
    o->transform().setLocalPosition(position);
    return scene.addRoot(std::move(o));
  }
  void SetUp() override { engine.world().install(scene); }
  void TearDown() override { engine.world().uninstall(scene); }

  static EngineOptions options() {
    EngineOptions o;
    o.withSystems = false;
    o.screenWidth = 800;
    o.screenHeight = 600;
    return o;
  }
  // Declared before the scene, so the engine is built first and destroyed last.
  Engine engine{options()};
  Scene scene{"camera_test", 0};
};

void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, ScreenPointsMapOntoTheViewAtANonDefaultSize) {
  auto& cam = add("Main Camera", {2, 1, -10}).addComponent<Camera>();
  cam.orthographicSize = 3;  // 6 units over 600 px: 0.01 units a pixel
  struct Case {
    Vec3 screen, world;
  };
  // Screen y grows downwards while world y grows upwards, and screen z is the depth in front of
  // the camera: depth 5 from z = -10 gives -5. The 800 px width is 8 units, so the left edge is 2
  // - 4 = -2.
  const Case cases[] = {
      {{400, 300, 10}, {2, 1, 0}},         // centre, depth 10 reaches z = 0
      {{0, 0, 0}, {-2, 4, -10}},           // top-left: x - 4, y + 3
      {{800, 600, 5}, {6, -2, -5}},        // bottom-right
      {{500, 200, 10}, {3, 2, 0}},         // 100 px right and up is 1 unit each
  };
  // Each direction is checked against fixed values, since a round trip alone would hide two errors
  // that cancel out.
  for (const auto& c : cases) {
    expectNear(cam.screenToWorld(c.screen), c.world);
    expectNear(cam.worldToScreen(c.world), c.screen);
  }
}

TEST_F(CameraTest, RoundTripFollowsScreenResizesAndCameraMoves) {
  GameObject& o = add("Cam", {0, 0, -10});
  auto& cam = o.addComponent<Camera>();
  const Vec3 points[] = {{0, 0, 0}, {7.5f, -3.25f, 2}, {-12, 9, -1}};
  // Landscape, 4:3 and a narrow portrait size, with the camera moved each time, so a mapping that
  // kept an earlier size or position would fail.
  for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {333, 999}}) {
    Screen::current() = {w, h};
    o.transform().setLocalPosition({w * 0.001f, -h * 0.002f, -10});
    for (Vec3 p : points) expectNear(cam.screenToWorld(cam.worldToScreen(p)), p);
    // The view is always orthographicSize * 2 tall, whatever the pixel size.
    Vec3 top = cam.screenToWorld({0, 0, 0}), bottom = cam.screenToWorld({0, float(h), 0});
    // No orthographicSize is set in this test, so the height of 10 units also pins the default of
    // 5.
    EXPECT_NEAR(top.y - bottom.y, 10, 1e-3f);
  }
}

TEST_F(CameraTest, MainCameraIsTheTaggedActiveOneElseTheFirstActive) {
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& a = add("A");
  auto& first = a.addComponent<Camera>();
  GameObject& b = add("B");
  auto& tagged = b.addComponent<Camera>();
  EXPECT_EQ(Camera::main(), &first);

  // The tag wins although B was added after A. Deactivating the object or disabling the component
  // then takes a camera out of the choice.
  b.setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  b.setActive(false);
  EXPECT_EQ(Camera::main(), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, AFlatCameraOrScreenIsAClearError) {
  auto& cam = add("Cam").addComponent<Camera>();
  cam.orthographicSize = 0;
  // The inner catch checks that the message names the object and the field, then rethrows so that
  // EXPECT_THROW still sees the exception.
  EXPECT_THROW(
      {
        try {
          cam.screenToWorld({1, 1, 0});
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("/Cam"), std::string::npos) << e.what();
          EXPECT_NE(std::string(e.what()).find("orthographicSize"), std::string::npos) << e.what();
          throw;
        }
      },
      std::runtime_error);
  // Back to a valid size, so that the zero screen width is the only possible cause of the next
  // throw.
  cam.orthographicSize = 5;
  Screen::current() = {0, 720};
  EXPECT_THROW(cam.worldToScreen({0, 0, 0}), std::runtime_error);
}

}  // namespace
}  // namespace sg
