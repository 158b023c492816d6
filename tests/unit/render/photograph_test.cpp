// A photo of some objects: only their sprites (and their children's) are drawn, over the
// colour asked for, whatever else the scene shows in front of them or around them; the next
// frame is drawn as ever.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "tests/unit/render/render_fixture.h"

namespace sg::test {
namespace {

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kStudio{1, 1, 0.8f, 1};

class Photograph : public RenderTest {
 protected:
  void SetUp() override {
    writePng("red", 20, 20, kRed);
    writePng("blue", 20, 20, kBlue);
    writePng("green", 6, 6, kGreen);
    start(64, 48);
    // 1 px = 0.01 units; the world origin is pixel (32, 24). A blue cover in front of the red
    // subject, and a green child of the subject off to its right.
    openJson(R"({ "objects": [
      { "name": "Cam", "tag": "MainCamera", "components": [
        { "type": "Camera", "orthographicSize": 0.24, "backgroundColor": [0.2, 0.4, 0.6, 1] } ] },
      { "name": "Subject", "components": [ { "type": "SpriteRenderer", "sprite": "red" } ],
        "children": [ { "name": "Sticker", "position": [0.14, 0],
                        "components": [ { "type": "SpriteRenderer", "sprite": "green", "sortingOrder": 1 } ] } ] },
      { "name": "Cover", "components": [ { "type": "SpriteRenderer", "sprite": "blue", "sortingOrder": 5 } ] } ] })");
    frames(1);
  }
  GameObject& object(const char* name) { return *engine_->scenes().active()->findByPath(name); }
};

TEST_F(Photograph, DrawsOnlyTheSubjectsAndTheirChildrenOverTheBackgroundInTheArea) {
  Pixels photo = render_->photograph({&object("Subject")}, {12, 14, 40, 20}, kStudio);
  ASSERT_EQ(photo.width, 40);
  ASSERT_EQ(photo.height, 20);
  EXPECT_TRUE(sameColor(kRed, photo.at(20, 10)));     // screen (32, 24): the cover is left out
  EXPECT_TRUE(sameColor(kGreen, photo.at(34, 10)));   // screen (46, 24): the child comes along
  EXPECT_TRUE(sameColor(kStudio, photo.at(2, 2)));    // not the camera's sky
  // The frame after is the whole scene again.
  EXPECT_TRUE(sameColor(kBlue, pixel(32, 24)));
}

TEST_F(Photograph, AnAreaOutsideTheScreenIsClippedAndAnInactiveSubjectIsNotDrawn) {
  Pixels clipped = render_->photograph({&object("Subject")}, {50, 40, 40, 40}, kStudio);
  EXPECT_EQ(clipped.width, 14);
  EXPECT_EQ(clipped.height, 8);
  object("Subject").setActive(false);
  Pixels empty = render_->photograph({&object("Subject")}, {22, 14, 20, 20}, kStudio);
  EXPECT_TRUE(sameColor(kStudio, empty.at(10, 10)));
}

}  // namespace
}  // namespace sg::test
