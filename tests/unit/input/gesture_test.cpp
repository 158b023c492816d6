// What a press turns out to be: a tap is a press and release within 0.3 s moving less than 3%
// of the screen's width; moving that far is a drag, staying down longer is a hold.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/touch_thresholds.h"

namespace sg::test {
namespace {

constexpr float kWidth = 1000;  // so the slop is 30 px

struct Case {
  const char* what;
  double heldSeconds;
  float movedPx;
  GestureKind expected;
};

class Gesture : public ::testing::TestWithParam<Case> {};

// A press at t = 0, a move by `movedPx` at half the time, a release at `heldSeconds`; the
// input is stepped in frames of 1/60 s as the engine would.
TEST_P(Gesture, IsRecognisedByItsTimeAndTravel) {
  const Case& c = GetParam();
  Input in;
  in.feedPointerDown({100, 100});
  in.beginFrame(0, kWidth);
  EXPECT_EQ(in.gesture().kind(), GestureKind::Pending);
  double dt = 1.0 / 60;
  int frames = static_cast<int>(c.heldSeconds / dt + 0.5);
  for (int i = 1; i < frames; ++i) {
    if (i == frames / 2) in.feedPointerMove({100 + c.movedPx, 100});
    in.beginFrame(i * dt, kWidth);
  }
  in.feedPointerUp({100 + c.movedPx, 100});
  in.beginFrame(c.heldSeconds, kWidth);
  EXPECT_EQ(in.gesture().kind(), c.expected) << c.what;
  EXPECT_EQ(in.gesture().tappedThisFrame(), c.expected == GestureKind::Tap) << c.what;
  in.beginFrame(c.heldSeconds + dt, kWidth);
  EXPECT_FALSE(in.gesture().tappedThisFrame()) << c.what << ": a tap is news for one frame only";
}

INSTANTIATE_TEST_SUITE_P(
    Presses, Gesture,
    ::testing::Values(Case{"a quick still press", 1.0 / 60, 0, GestureKind::Tap},
                      Case{"released at exactly 0.3 s", TouchThresholds::kTapSeconds, 0, GestureKind::Tap},
                      Case{"a wobble under the slop", 0.2, 29, GestureKind::Tap},
                      Case{"a move of the slop itself", 0.2, 30, GestureKind::Drag},
                      Case{"a long still press", 0.5, 0, GestureKind::Hold},
                      Case{"a long press that wobbles", 0.5, 10, GestureKind::Hold},
                      Case{"a flick", 0.2, 200, GestureKind::Drag}));

TEST(GestureHold, IsKnownWhileTheFingerIsStillDown) {
  Input in;
  in.feedPointerDown({0, 0});
  in.beginFrame(0, kWidth);
  in.beginFrame(0.29, kWidth);
  EXPECT_EQ(in.gesture().kind(), GestureKind::Pending);
  in.beginFrame(0.31, kWidth);
  EXPECT_EQ(in.gesture().kind(), GestureKind::Hold);
  // Moving afterwards does not turn a hold into a drag.
  in.feedPointerMove({500, 0});
  in.beginFrame(0.4, kWidth);
  EXPECT_EQ(in.gesture().kind(), GestureKind::Hold);
}

TEST(GestureTap, PressAndReleaseInOneFrameIsATap) {
  Input in;
  in.feedPointerDown({10, 10});
  in.feedPointerUp({11, 10});
  in.beginFrame(3, kWidth);
  EXPECT_TRUE(in.pointerPressedThisFrame());
  EXPECT_TRUE(in.gesture().tappedThisFrame());
  EXPECT_EQ(in.gesture().start(), (Vec2{10, 10}));
}

}  // namespace
}  // namespace sg::test
