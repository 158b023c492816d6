// touch_thresholds.h — the numbers that decide what a finger did and how big a target must
// be for a small finger. They live here alone, so the gesture recogniser, the touch areas and
// the tests all read the same values.
#pragma once

namespace sg {

struct TouchThresholds {
  // A tap is a press and release within this long...
  static constexpr double kTapSeconds = 0.3;
  // ...moving less than this fraction of the screen's width; moving that far is a drag.
  static constexpr float kTapSlopOfScreenWidth = 0.03f;
  // Held this long without moving that far, a press is a hold.
  static constexpr double kHoldSeconds = kTapSeconds;
  // Each side of a touch area is at least this fraction of the screen's height (about 7 mm
  // on a phone).
  static constexpr float kMinTouchOfScreenHeight = 0.09f;
  // A touch that stays within the tap slop this long is a resting palm or wrist, not a press.
  static constexpr double kRestSeconds = 1.0;
};

}  // namespace sg
