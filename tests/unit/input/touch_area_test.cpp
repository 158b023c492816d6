// Touch areas: a small picture is pressed through a box grown to 9% of the screen's height,
// and where two grown boxes meet the press goes to the object whose turn it is. Objects
// without a TouchArea are pressed through their picture only, as before.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/input/touch_area.h"
#include "engine/input/touch_thresholds.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// A press target that says whether it is the one to touch now.
class TurnProbe : public Component, public TouchTurn {
 public:
  bool inTurn = true;
  int presses = 0;
  bool isTouchTurn() const override { return inTurn; }
  void onPointerDown() override { ++presses; }
};

SG_REFLECT(TurnProbe) { t.field("inTurn", &TurnProbe::inTurn); }

// 72 px a unit at 1280x720: a 0.4-unit box is 29 px, 9% of the height is 64.8 px (0.9 units).
// Small and Plain are far apart; Usable and Locked stand 0.6 apart, so their grown boxes meet.
// Two 40-px buttons on a 1280x720 canvas: one live, one waiting.
constexpr const char* kScene = R"({"objects":[
  {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]},
  {"name":"Small","position":[-5,0],"components":[{"type":"BoxCollider2D","size":[0.4,0.4]},{"type":"TurnProbe"},
                                                  {"type":"TouchArea"}]},
  {"name":"Plain","position":[5,0],"components":[{"type":"BoxCollider2D","size":[0.4,0.4]},{"type":"TurnProbe"}]},
  {"name":"Usable","position":[0,3],"components":[{"type":"BoxCollider2D","size":[0.4,0.4]},{"type":"TurnProbe"},
                                                  {"type":"TouchArea"}]},
  {"name":"Locked","position":[0.6,3],"components":[{"type":"BoxCollider2D","size":[0.4,0.4]},
                                                    {"type":"TurnProbe","inTurn":false},{"type":"TouchArea"}]},
  {"name":"Canvas","components":[{"type":"Canvas","referenceResolution":[1280,720]},
     {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]}],
   "children":[
     {"name":"Live","components":[{"type":"RectTransform","anchoredPosition":[0,-300],"sizeDelta":[40,40]},
                                  {"type":"Image"},{"type":"Button"},{"type":"TouchArea"}]},
     {"name":"Waiting","components":[{"type":"RectTransform","anchoredPosition":[45,-300],"sizeDelta":[40,40]},
                                     {"type":"Image"},{"type":"Button","interactable":false},{"type":"TouchArea"}]}]}]})";

class TouchAreas : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void SetUp() override {
    EngineTest::SetUp();
    saved_ = Screen::current();
    Screen::current() = {1280, 720};
    scene_ = &openJson(kScene);
    frames(1);
  }
  void TearDown() override {
    Screen::current() = saved_;
    EngineTest::TearDown();
  }
  GameObject& object(const char* path) { return *scene_->findByPath(path); }
  int presses(const char* path) { return object(path).getComponent<TurnProbe>()->presses; }
  Vec2 screenOf(Vec2 world) { return Camera::main()->worldToScreen({world.x, world.y, 0}).xy(); }
  void tapAt(Vec2 screen) {
    Input::current().feedPointerDown(screen);
    frames(1);
    Input::current().feedPointerUp(screen);
    frames(1);
  }
  Scene* scene_ = nullptr;
  Screen saved_;
};

TEST_F(TouchAreas, ASmallPictureIsGrownToTheMinimumAndAPressOutsideItStillReachesIt) {
  float side = TouchThresholds::kMinTouchOfScreenHeight * 720;
  auto grown = touchRect(object("/Small"));
  ASSERT_TRUE(grown);
  EXPECT_NEAR(grown->w, side, 0.01);
  EXPECT_NEAR(grown->h, side, 0.01);
  EXPECT_EQ(grown->center(), screenOf({-5, 0}));
  auto plain = touchRect(object("/Plain"));
  ASSERT_TRUE(plain);
  EXPECT_NEAR(plain->w, 0.4f * 72, 0.01);

  // 0.4 units off the centre: outside both pictures, inside the grown area only.
  tapAt(screenOf({-5.4f, 0.4f}));
  tapAt(screenOf({5.4f, 0.4f}));
  EXPECT_EQ(presses("/Small"), 1);
  EXPECT_EQ(presses("/Plain"), 0);
}

TEST_F(TouchAreas, WhereGrownAreasOverlapThePressGoesToTheOneWhoseTurnItIs) {
  // Between the two, nearer the locked one's picture but outside it.
  tapAt(screenOf({0.35f, 3}));
  EXPECT_EQ(presses("/Usable"), 1);
  EXPECT_EQ(presses("/Locked"), 0);
  // Once it is the other's turn, the same press goes there.
  object("/Usable").getComponent<TurnProbe>()->inTurn = false;
  object("/Locked").getComponent<TurnProbe>()->inTurn = true;
  tapAt(screenOf({0.35f, 3}));
  EXPECT_EQ(presses("/Locked"), 1);
  EXPECT_EQ(presses("/Usable"), 1);
}

TEST_F(TouchAreas, AButtonsGrownAreaReachesPastItsPictureButNotOverTheOneWhoseTurnItIsNot) {
  Button* live = object("/Canvas/Live").getComponent<Button>();
  auto liveRect = touchRect(object("/Canvas/Live"));
  ASSERT_TRUE(liveRect);
  EXPECT_NEAR(liveRect->h, 64.8f, 0.01);
  Vec2 c = liveRect->center();
  // Above the live picture (20 px half-size), inside its grown area.
  EXPECT_EQ(UiSystem::buttonAt({c.x, c.y - 28}), live);
  // On the waiting button's picture, which its grown area overlaps: the live one's turn.
  EXPECT_EQ(UiSystem::buttonAt({c.x + 28, c.y}), live);
  // When it is the waiting one's turn, its own picture is its own again.
  object("/Canvas/Waiting").getComponent<Button>()->interactable = true;
  EXPECT_EQ(UiSystem::buttonAt({c.x + 28, c.y}), object("/Canvas/Waiting").getComponent<Button>());
  // Far from both: nothing.
  EXPECT_EQ(UiSystem::buttonAt({c.x - 60, c.y}), nullptr);

}

}  // namespace
}  // namespace sg::test
