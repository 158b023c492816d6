// The pointer and key state a frame sees, from the events fed before it.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sg {
namespace {

// The flags are independent: a tap inside one frame is both pressed and released, yet not held.
struct PointerFrame {
  bool held, pressed, released;
  Vec2 position;
};

struct PointerCase {
  std::string name;
  std::function<void(Input&)> feed;  // events before the frame
  PointerFrame expected;
};

// Input::current() is shared by the whole process, so it is reset before and after each test to
// keep held pointers and keys from leaking into the next one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::current().reset(); }
  void TearDown() override { Input::current().reset(); }
  Input& in = Input::current();
};

TEST_F(InputTest, OneFrameOfEventsGivesThePointerState) {
  // The position is that of the last event of whatever kind, so even a release with nothing held
  // moves the pointer to (7, 8), though it does not count as a release.
  const std::vector<PointerCase> cases = {
      {"nothing fed", [](Input&) {}, {false, false, false, {0, 0}}},
      {"press", [](Input& i) { i.feedPointerDown({10, 20}); }, {true, true, false, {10, 20}}},
      {"tap within one frame",
       [](Input& i) {
         i.feedPointerDown({10, 20});
         i.feedPointerUp({12, 22});
       },
       {false, true, true, {12, 22}}},
      {"press then move",
       [](Input& i) {
         i.feedPointerDown({1, 2});
         i.feedPointerMove({30, 40});
       },
       {true, true, false, {30, 40}}},
      {"hovering move", [](Input& i) { i.feedPointerMove({5, 6}); }, {false, false, false, {5, 6}}},
      {"release with nothing held", [](Input& i) { i.feedPointerUp({7, 8}); }, {false, false, false, {7, 8}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the press case would leave the pointer held and change what the following
    // cases see.
    in.reset();
    c.feed(in);
    in.beginFrame();
    EXPECT_EQ(in.pointerHeld(), c.expected.held);
    EXPECT_EQ(in.pointerPressedThisFrame(), c.expected.pressed);
    EXPECT_EQ(in.pointerReleasedThisFrame(), c.expected.released);
    EXPECT_EQ(in.pointerPosition(), c.expected.position);
  }
}

TEST_F(InputTest, PressAndReleaseLastOneFrameAndHoldingLastsUntilTheUp) {
  in.feedPointerDown({100, 50});
  in.beginFrame();
  EXPECT_TRUE(in.pointerPressedThisFrame());

  // A move while held updates the position but is no new press.
  in.feedPointerMove({120, 60});
  in.beginFrame();
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerPressedThisFrame());
  EXPECT_EQ(in.pointerPosition(), (Vec2{120, 60}));

  in.beginFrame();  // nothing new: still held, nothing pressed or released
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_FALSE(in.pointerPressedThisFrame());

  in.feedPointerUp({130, 70});
  in.beginFrame();
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerReleasedThisFrame());

  in.beginFrame();
  EXPECT_FALSE(in.pointerReleasedThisFrame());
}

TEST_F(InputTest, EventsFedAfterAFrameBeganWaitForTheNext) {
  in.beginFrame();
  // The state is only taken over by beginFrame, so it stays the same for everything that reads it
  // during one frame. The press shows up after the second call.
  in.feedPointerDown({1, 1});
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_FALSE(in.pointerPressedThisFrame());
  in.beginFrame();
  EXPECT_TRUE(in.pointerPressedThisFrame());
}

TEST_F(InputTest, TheTapKeepsWhereItWentDown) {
  in.feedPointerDown({10, 10});
  in.feedPointerMove({300, 300});
  in.feedPointerUp({300, 300});
  in.beginFrame();
  // The place of the press is stored apart from the current position, so moves and the release
  // that arrive before the frame do not overwrite it.
  EXPECT_EQ(in.pointerPressPosition(), (Vec2{10, 10}));
  EXPECT_EQ(in.pointerPosition(), (Vec2{300, 300}));
}

TEST_F(InputTest, ReleaseAndPressAgainInOneFrameCountBoth) {
  in.feedPointerDown({1, 1});
  in.beginFrame();
  // The up belongs to the press of the previous frame and the down starts a new one. Both are
  // reported, the pointer ends up held, and the press position is the new (9, 9), not the old (1,
  // 1).
  in.feedPointerUp({1, 1});
  in.feedPointerDown({9, 9});
  in.beginFrame();
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.pointerHeld());
  EXPECT_EQ(in.pointerPressPosition(), (Vec2{9, 9}));
}

TEST_F(InputTest, BackKeyReleasesOnceEvenWhenPressedAndReleasedBeforeOneFrame) {
  // Down and up arrive before one frame, as with a very short key press. Neither may be lost,
  // although the key is no longer held when the frame looks at it.
  in.feedKeyDown(Key::Escape);
  in.feedKeyUp(Key::Escape);
  in.beginFrame();
  EXPECT_TRUE(in.keyPressedThisFrame(Key::Escape));
  EXPECT_TRUE(in.keyReleasedThisFrame(Key::Escape));
  EXPECT_FALSE(in.keyHeld(Key::Escape));
  in.beginFrame();
  EXPECT_FALSE(in.keyReleasedThisFrame(Key::Escape));

  // The slower case: the key is held in one frame and its release is reported only in the frame
  // after the up.
  in.feedKeyDown(Key::Escape);
  in.beginFrame();
  EXPECT_TRUE(in.keyHeld(Key::Escape));
  EXPECT_FALSE(in.keyReleasedThisFrame(Key::Escape));
  in.feedKeyUp(Key::Escape);
  in.beginFrame();
  EXPECT_TRUE(in.keyReleasedThisFrame(Key::Escape));
}

TEST_F(InputTest, KeyNamesAreTheScenarioWords) {
  // Names match exactly, including case, and an unknown name gives nullopt instead of some default
  // key.
  EXPECT_EQ(keyFromName("escape"), Key::Escape);
  EXPECT_EQ(keyFromName("Escape"), std::nullopt);
  EXPECT_EQ(keyFromName("back"), std::nullopt);
}

}  // namespace
}  // namespace sg
