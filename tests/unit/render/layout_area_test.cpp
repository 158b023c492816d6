// The layout area: the screen minus the banner strip the ad layer reserves. Cameras, canvases
// that match the screen, MatchWidth and ViewCorner fit it; whole-screen canvases do not.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/render/layout_area.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_layout.h"
#include "game/menus/match_width.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

class LayoutAreaTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = Screen::current();
  }
  void TearDown() override {
    Screen::current() = saved_;
    LayoutArea::reserveBottom(0);
    EngineTest::TearDown();
  }
  GameObject& find(const std::string& path) {
    GameObject* o = engine_->scenes().active()->findByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Screen saved_;
};

// A camera fitted by MatchWidth with a pedal in its bottom-right corner, and two canvases
// matching the width: the game's, with a button on its bottom edge, and a whole-screen one.
constexpr const char* kScene = R"({"objects":[
  {"name":"Cam","tag":"MainCamera","components":[{"type":"Camera"},{"type":"MatchWidth","sceneWidth":19.2}],
   "children":[{"name":"Pedal","components":[{"type":"ViewCorner","corner":[1,-1],"inset":[1,1]}]}]},
  {"name":"Game","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"name":"Bottom","components":[{"type":"RectTransform","anchorMin":[0.5,0],"anchorMax":[0.5,0],
      "pivot":[0.5,0],"sizeDelta":[200,100]},{"type":"Button"}]},
    {"name":"Top","components":[{"type":"RectTransform","anchoredPosition":[0,443],"pivot":[0.5,1],"sizeDelta":[10,10]}]}]},
  {"name":"Ads","components":[{"type":"Canvas","wholeScreen":true},{"type":"RectTransform"}],"children":[
    {"name":"Bottom","components":[{"type":"RectTransform","anchorMin":[0.5,0],"anchorMax":[0.5,0],
      "pivot":[0.5,0],"sizeDelta":[200,100]}]}]}]})";

TEST_F(LayoutAreaTest, CameraAndCanvasesFitTheScreenAboveTheStrip) {
  struct Case {
    int w, h, strip;
  } const cases[] = {{1280, 720, 0}, {1280, 720, 100}, {1024, 768, 107}, {2340, 1080, 150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " strip " + std::to_string(c.strip));
    Screen::current() = {c.w, c.h};
    LayoutArea::reserveBottom(c.strip);
    openJson(kScene);
    frames(1);
    const float areaBottom = static_cast<float>(c.h - c.strip);

    // The camera looks at the middle of the area and maps world to screen both ways.
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    Vec3 eye = camera->worldToScreen(camera->transform().position());
    EXPECT_NEAR(eye.y, areaBottom / 2, 0.01f);
    Vec3 back = camera->screenToWorld(camera->worldToScreen({3, -2, 0}));
    EXPECT_NEAR(back.x, 3, 1e-3f);
    EXPECT_NEAR(back.y, -2, 1e-3f);

    // The pedal's corner is the area's, never the strip's.
    Vec3 pedal = camera->worldToScreen(find("/Cam/Pedal").transform().position());
    EXPECT_LT(pedal.y, areaBottom);
    EXPECT_NEAR(pedal.y, areaBottom - 1 / camera->unitsPerPixel(), 0.5f);

    // The game's button stands on the strip; the whole-screen canvas reaches the bottom.
    auto button = uiNode(find("/Game/Bottom"));
    ASSERT_TRUE(button);
    EXPECT_NEAR(button->rect.y + button->rect.h, areaBottom, 0.5f);
    auto ad = uiNode(find("/Ads/Bottom"));
    ASSERT_TRUE(ad);
    EXPECT_NEAR(ad->rect.y + ad->rect.h, static_cast<float>(c.h), 0.5f);

    // What a scene keeps within 443 reference pixels (4.43 units) of the middle stays in the area.
    auto top = uiNode(find("/Game/Top"));
    ASSERT_TRUE(top);
    EXPECT_GE(top->rect.y, -0.5f);
    EXPECT_GE(camera->orthographicSize, 4.43f - 1e-3f);
  }
}

TEST_F(LayoutAreaTest, AnAreaWiderThanTheWidestPhoneIsFittedAtThatShape) {
  Screen::current() = {2340, 1080};
  EXPECT_NEAR(LayoutArea::fitSize().x, 2340, 0.5f);  // a 19.5:9 phone as it is
  LayoutArea::reserveBottom(150);
  EXPECT_NEAR(LayoutArea::fitSize().x, 930 * 19.5f / 9, 0.5f);
  EXPECT_EQ(LayoutArea::rect().h, 930);
  // A strip taller than the screen still leaves a row to lay out in.
  LayoutArea::reserveBottom(5000);
  EXPECT_EQ(LayoutArea::rect().h, 1);
  LayoutArea::reserveBottom(-3);
  EXPECT_EQ(LayoutArea::reservedBottom(), 0);
}

}  // namespace
}  // namespace sg::test
