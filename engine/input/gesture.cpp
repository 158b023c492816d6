/*
 * Sorts one press into a tap, drag or hold as it unfolds. press() starts it as Pending, and the
 * first test to pass in move(), tick() or release() settles it until the next press.
 */
#include "engine/input/gesture.h"

#include "engine/input/touch_thresholds.h"

namespace sg {

bool GestureRecognizer::beyondSlop(Vec2 at, float screenWidth) const {
  return (at - start_).length() >= TouchThresholds::kTapSlopOfScreenWidth * screenWidth;
}

void GestureRecognizer::press(Vec2 at, double now) {
  kind_ = GestureKind::Pending;
  start_ = at;
  pressedAt_ = now;
}

void GestureRecognizer::move(Vec2 at, float screenWidth) {
  // Once decided, a press stays what it was: a hold that then moves is still a hold.
  if (kind_ == GestureKind::Pending && beyondSlop(at, screenWidth)) kind_ = GestureKind::Drag;
}

void GestureRecognizer::tick(double now) {
  if (kind_ == GestureKind::Pending && now - pressedAt_ > TouchThresholds::kHoldSeconds) kind_ = GestureKind::Hold;
}

void GestureRecognizer::release(Vec2 at, double now, float screenWidth) {
  // The finger may lift beyond the slop without a move event, which makes this a drag.
  move(at, screenWidth);
  if (kind_ != GestureKind::Pending) return;
  if (now - pressedAt_ <= TouchThresholds::kTapSeconds) {
    kind_ = GestureKind::Tap;
    tapped_ = true;
  } else {
    kind_ = GestureKind::Hold;
  }
}

}  // namespace sg
