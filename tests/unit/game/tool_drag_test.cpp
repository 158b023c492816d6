// The draggable tools driven through the real pointer path: press, drag and release.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/audio/sound_manager.h"
#include "game/tools/tool_drag.h"
#include "game/tools/universal_collider.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// The sponge rests at z = 2 and the camera looks from z = -10, so the depth of 10 in screenPoint
// corresponds to z = 0. The contact child sits at (-4.4, -2.4) in the world, inside the sponge's
// own 1 by 1 box. Foam starts inactive, so a test can tell when a press switches it on.
constexpr const char* kToolScene = R"({"objects":[
  {"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[{"type":"Camera","orthographicSize":5}]},
  {"prefab":"sound_manager"},
  {"name":"Car","position":[3,0]},
  {"name":"Hand","position":[9,9]},
  {"name":"Sponge","position":[-4,-2,2],
   "components":[{"type":"SpriteRenderer","sprite":"bubble"},{"type":"BoxCollider2D","size":[1,1]},
                 {"type":"ToolDrag","otherTarget":"/Car","Indication":"/Hand","Splash":"/Sponge/Foam",
                  "ToolSound":"water_spray_loop","Targeted_Rotation":[0,0,30],"screenPoint":[0,0,10]}],
   "children":[{"name":"Foam","active":false,"components":[{"type":"SpriteRenderer","sprite":"bubble"}]},
               {"name":"Drop","components":[{"type":"SpriteRenderer","sprite":"bubble"}]},
               {"name":"Sponge","position":[-0.4,-0.4],
                "components":[{"type":"CircleCollider2D","radius":0.2,"isTrigger":true},{"type":"UniversalCollider"}]}]},
  {"name":"Spot1","position":[2,1],"components":[{"type":"SpriteRenderer","sprite":"star"}]},
  {"name":"Spot2","position":[2,-1],"components":[{"type":"SpriteRenderer","sprite":"star"}]},
  {"name":"PaintPipe","position":[-4,2],
   "components":[{"type":"SpriteRenderer","sprite":"bubble"},{"type":"BoxCollider2D","size":[1,1]},
                 {"type":"ToolDrag1","otherTarget":["/Spot1","/Spot2"],"screenPoint":[0,0,10]}]}]})";

// Each test starts with the scene open and one frame already run. The pointer helpers feed an
// event and then run a frame, because fed events are only seen by the next frame.
class ToolDragTest : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void SetUp() override {
    EngineTest::SetUp();
    scene_ = &openJson(kToolScene);
    frames(1);
  }
  // The result of the lookup is dereferenced unchecked, so the path must exist in kToolScene.
  GameObject& object(const char* path) { return *scene_->findByPath(path); }
  ToolDrag& sponge() { return *object("Sponge").getComponent<ToolDrag>(); }
  ToolDrag1& pipe() { return *object("PaintPipe").getComponent<ToolDrag1>(); }
  Vec2 screenOf(Vec3 world) { return Camera::main()->worldToScreen(world).xy(); }
  void press(Vec3 world) {
    Input::current().feedPointerDown(screenOf(world));
    frames(1);
  }
  // Every step feeds the same end point: the pointer jumps there at once and then stays, with no
  // positions in between. More steps only give the tool more frames to settle.
  void moveTo(Vec3 world, int steps = 10) {
    for (int i = 0; i < steps; ++i) {
      Input::current().feedPointerMove(screenOf(world));
      frames(1);
    }
  }
  void release() {
    // Let go at the pointer's last position, so that the release itself adds no movement.
    Input::current().feedPointerUp(Input::current().pointerPosition());
    frames(1);
  }
  std::string layer(const char* path) { return object(path).getComponent<SpriteRenderer>()->sortingLayerName; }
  AudioSource& loop() { return *SoundManager::current().loopSource; }

  Scene* scene_ = nullptr;
};

TEST_F(ToolDragTest, PressOnALockedToolDoesNothing) {
  // Locked before the press, so nothing a press normally changes may change: layer, sounds,
  // rotation or Foam. The 30 frames are half a second, enough for a late start of the rotation to
  // show.
  sponge().AllowToDrag = false;
  press({-4, -2, 0});
  frames(30);
  EXPECT_EQ(layer("Sponge"), "Default");
  EXPECT_FALSE(SoundManager::current().effectSource->isPlaying());
  EXPECT_FALSE(loop().isPlaying());
  EXPECT_EQ(object("Sponge").transform().eulerAngles(), (Vec3{0, 0, 0}));
  EXPECT_FALSE(object("Sponge/Foam").activeSelf());
}

TEST_F(ToolDragTest, ATapOnAToolThatCannotWorkByItselfIsLetGoAsAReleaseWould) {
  press({-4, -2, 0});
  release();
  // Guards the premise: press and release are a frame apart without movement, which must count as
  // a tap before the checks below mean anything.
  ASSERT_EQ(Input::current().gesture().kind(), GestureKind::Tap);
  EXPECT_FALSE(sponge().held());
  EXPECT_EQ(layer("Sponge"), "Default");
  EXPECT_FALSE(object("Sponge/Foam").activeSelf());
  EXPECT_EQ(object("Sponge").transform().position(), (Vec3{-4, -2, 2}));
}

TEST_F(ToolDragTest, HeldToolFollowsAtZeroAndGoesBackWholeOnRelease) {
  press({-4.2f, -2, 0});  // grabbed a little left of its centre
  EXPECT_EQ(layer("Sponge"), "Drag_Layer");
  EXPECT_EQ(layer("Sponge/Drop"), "Drag_Layer");
  EXPECT_EQ(layer("Sponge/Foam"), "Default");  // inactive children keep their layer
  EXPECT_TRUE(object("Sponge/Foam").activeSelf());
  EXPECT_TRUE(loop().isPlaying());
  EXPECT_EQ(object("Hand").transform().position(), (Vec3{3, 0, 0}));  // the hand points at the car
  // The press was 0.2 left of the centre at -4, so a finger at 1.8 puts the centre at 2.0. The 40
  // frames also let the turn to 30 degrees finish.
  moveTo({1.8f, 0.5f, 0}, 40);
  Vec3 held = object("Sponge").transform().position();
  EXPECT_NEAR(held.x, 2.0f, 1e-3);  // the grab offset stays under the finger
  EXPECT_NEAR(held.y, 0.5f, 1e-3);
  EXPECT_EQ(held.z, 0);
  EXPECT_NEAR(object("Sponge").transform().eulerAngles().z, 30, 1e-3);
  release();
  // Position is restored in the frame of the release, including the resting z of 2, whereas the
  // rotation needs the further frames below to return to 0.
  EXPECT_EQ(object("Sponge").transform().position(), (Vec3{-4, -2, 2}));
  // The hand moves from the target to the tool's resting place, pointing at what to pick up next.
  EXPECT_EQ(object("Hand").transform().position(), (Vec3{-4, -2, 2}));
  EXPECT_EQ(layer("Sponge"), "Default");
  EXPECT_FALSE(object("Sponge/Foam").activeSelf());
  EXPECT_FALSE(loop().isPlaying());
  frames(40);
  EXPECT_NEAR(object("Sponge").transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(ToolDragTest, LockedMidDragStopsEffectsButStaysWhereItIs) {
  press({-4, -2, 0});
  moveTo({1, 1, 0});
  // From here the pointer's move to (-2, -3) is ignored and the tool stays at x = 1.
  sponge().AllowToDrag = false;
  moveTo({-2, -3, 0});
  EXPECT_NEAR(object("Sponge").transform().position().x, 1, 1e-3);  // no longer follows
  // The release still restores the layer, hides Foam and stops the loop, but it does not send a
  // locked tool home.
  release();
  EXPECT_NEAR(object("Sponge").transform().position().x, 1, 1e-3);
  EXPECT_EQ(layer("Sponge"), "Default");
  EXPECT_FALSE(object("Sponge/Foam").activeSelf());
  EXPECT_FALSE(loop().isPlaying());
}

TEST_F(ToolDragTest, ReleasingSilencesWhateverLoopsOnTheSharedChannel) {
  press({-4, -2, 0});
  SoundManager::current().PlayLoop(SoundManager::Clip("motor_loop"));  // another loop takes the channel
  release();
  EXPECT_FALSE(loop().isPlaying());
  // The clip is emptied as well, which is how StopLoop leaves the channel, not StopLoopForCurrent.
  EXPECT_TRUE(loop().clip.empty());
}

TEST_F(ToolDragTest, DisablingAToolStopsItsLoop) {
  press({-4, -2, 0});
  EXPECT_TRUE(loop().isPlaying());
  // No release is fed here, so the loop must be stopped by the deactivation itself.
  object("Sponge").setActive(false);
  frames(1);
  EXPECT_FALSE(loop().isPlaying());
}

TEST_F(ToolDragTest, PaintPipeFlashesItsSpotsAndResetsOnlyThoseStillListed) {
  press({-4, 2, 0});
  frames(6);  // 0.1 s into a 0.2 s flash toward cyan
  Color mid = object("Spot1").getComponent<SpriteRenderer>()->color;
  // Cyan has no red and full green, so a flash from white lowers red and leaves green at 1. The
  // bound of 0.9 only asks that the flash is under way, not how far it has come.
  EXPECT_LT(mid.r, 0.9f);
  EXPECT_NEAR(mid.g, 1, 1e-4);
  // The contact rules take Spot2 off the list while the pipe is held: it keeps flashing.
  pipe().otherTarget.pop_back();
  release();
  frames(40);
  // The release resets the spots in otherTarget at that moment, which is now Spot1 alone. Spot2 is
  // still tweening after 40 frames, far longer than one 0.2 s flash, so the flash repeats until it
  // is stopped.
  EXPECT_EQ(object("Spot1").getComponent<SpriteRenderer>()->color, (Color{1, 1, 1, 1}));
  EXPECT_TRUE(tween::isTweening(*object("Spot2").getComponent<SpriteRenderer>()));
}

TEST_F(ToolDragTest, APressOnTheContactObjectPicksUpTheTool) {
  press({-4.4f, -2.4f, 0});  // the working end, where a child grabs
  EXPECT_EQ(layer("Sponge"), "Drag_Layer");
  // The remembered resting place is the tool's own position, not that of the child that was
  // pressed.
  EXPECT_EQ(sponge().pos, (Vec3{-4, -2, 2}));
  EXPECT_TRUE(loop().isPlaying());
  // The grab is 0.4 left of and below the tool's centre, so a finger at 0.6 puts the centre at 1.0
  // on both axes.
  moveTo({0.6f, 0.6f, 0}, 40);
  Vec3 held = object("Sponge").transform().position();
  EXPECT_NEAR(held.x, 1.0f, 1e-3);  // the contact object stays under the finger
  EXPECT_NEAR(held.y, 1.0f, 1e-3);
  release();
  EXPECT_EQ(object("Sponge").transform().position(), (Vec3{-4, -2, 2}));
}

TEST_F(ToolDragTest, APressDuringTheSlideInTakesTheToolFromItsRestingPlace) {
  sponge().slideIn(15, 0.5f);
  frames(18);  // 0.3 s into the slide
  Vec3 sliding = object("Sponge").transform().position();
  // The tool must still be well away from its resting x of -4, or the press would not interrupt a
  // slide at all.
  ASSERT_GT(sliding.x, -3.0f);
  press(sliding);
  // z is 0 here and not the scene's 2, because a slide-in ends at z = 0, and the release below
  // returns the tool to that same place.
  EXPECT_EQ(sponge().pos, (Vec3{-4, -2, 0}));  // the slide was completed first
  frames(30);  // held still: the grab was taken at the resting place, so the tool stays there
  EXPECT_NEAR(object("Sponge").transform().position().x, -4.0f, 1e-3);
  release();
  EXPECT_EQ(object("Sponge").transform().position(), (Vec3{-4, -2, 0}));
}

}  // namespace
}  // namespace sg::test
