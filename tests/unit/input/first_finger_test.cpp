// Which finger is the pointer: the first one down, a second one ignored while it stays down,
// and a first finger resting still for a second let go of unless it holds a pedal.
#include "engine/input/first_finger.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/touch_thresholds.h"

namespace sg {
namespace {

using P = FirstFinger::Pointer;
constexpr float kWidth = 1280;

TEST(FirstFingerTest, OnlyTheFirstFingerDownIsThePointerUntilItIsLifted) {
  FirstFinger f;
  EXPECT_EQ(f.down(1, {10, 10}, 0, false), P::Down);
  EXPECT_EQ(f.down(2, {500, 500}, 0.1, false), P::Nothing);
  EXPECT_EQ(f.move(2, {600, 500}, kWidth), P::Nothing);
  EXPECT_EQ(f.move(1, {200, 10}, kWidth), P::Move);
  EXPECT_EQ(f.up(2), P::Nothing);
  EXPECT_EQ(f.up(1), P::Up);
  // A finger that landed while another was the pointer does not take over when it lifts.
  EXPECT_EQ(f.down(3, {1, 1}, 1, false), P::Down);
  EXPECT_EQ(f.down(4, {2, 2}, 1, false), P::Nothing);
  EXPECT_EQ(f.up(3), P::Up);
  EXPECT_EQ(f.move(4, {300, 2}, kWidth), P::Nothing);
  EXPECT_EQ(f.up(4), P::Nothing);
  // While the mouse presses, no finger takes the pointer.
  EXPECT_EQ(f.down(5, {2, 2}, 2, true), P::Nothing);
}

TEST(FirstFingerTest, AStillTouchIsLetGoOfAfterASecondUnlessItMovedOrHoldsSomething) {
  const double rest = TouchThresholds::kRestSeconds;
  struct Case {
    const char* name;
    Vec2 moveTo;  // where the finger goes before the second is up
    bool holds;   // the point is on a pedal
    P expected;
  };
  const Case cases[] = {
      {"still: a palm", {100, 700}, false, P::Cancel},
      {"a wobble within the tap slop is still", {110, 700}, false, P::Cancel},
      {"moved past the slop: a drag", {300, 700}, false, P::Nothing},
      {"still on a pedal: driving", {100, 700}, true, P::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstFinger f;
    ASSERT_EQ(f.down(1, {100, 700}, 0, false), P::Down);
    f.move(1, c.moveTo, kWidth);
    EXPECT_EQ(f.tick(rest - 0.05, [&](Vec2) { return c.holds; }), P::Nothing);
    EXPECT_EQ(f.tick(rest + 0.01, [&](Vec2) { return c.holds; }), c.expected);
    if (c.expected != P::Cancel) continue;
    // Let go of once; its lift means nothing, and a new finger is the pointer.
    EXPECT_EQ(f.tick(rest + 1, {}), P::Nothing);
    EXPECT_EQ(f.down(2, {600, 300}, rest + 1, false), P::Down);
    EXPECT_EQ(f.up(1), P::Nothing);
    EXPECT_EQ(f.up(2), P::Up);
  }
}

TEST(FirstFingerTest, InputTurnsARestingFirstFingerIntoACancelledRelease) {
  Input& in = Input::current();
  in.reset();
  in.feedFingerDown(1, {100, 700});
  in.beginFrame(0, kWidth);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  in.beginFrame(0.5, kWidth);
  EXPECT_TRUE(in.pointerHeld());
  in.beginFrame(TouchThresholds::kRestSeconds + 0.01, kWidth);
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_TRUE(in.pointerCancelledThisFrame());
  // The mouse and a new finger work while the palm stays down; the palm's lift is nothing.
  in.feedFingerDown(2, {640, 300});
  in.beginFrame(2, kWidth);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_EQ(in.pointerPosition(), (Vec2{640, 300}));
  in.feedFingerUp(1, {100, 700});
  in.beginFrame(2.1, kWidth);
  EXPECT_TRUE(in.pointerHeld());
  in.feedFingerUp(2, {650, 300});
  in.beginFrame(2.2, kWidth);
  EXPECT_TRUE(in.pointerReleasedThisFrame());
  EXPECT_FALSE(in.pointerCancelledThisFrame());
  in.reset();
}

}  // namespace
}  // namespace sg
