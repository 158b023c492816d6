// gesture.h — tells what the finger is doing with the press that is down, or did with the one
// that just ended: still undecided, a tap, a drag or a hold (thresholds in touch_thresholds.h).
// It only watches; presses, drags and releases reach objects exactly as before, and code that
// cares asks Input::current().gesture() what the press turned out to be.
#pragma once

#include "engine/core/math.h"

namespace sg {

enum class GestureKind { None, Pending, Tap, Drag, Hold };

class GestureRecognizer {
 public:
  // Raw events with the real time they were applied at; `screenWidth` in pixels sets the slop.
  void press(Vec2 at, double now);
  void move(Vec2 at, float screenWidth);
  void release(Vec2 at, double now, float screenWidth);
  // Once a frame while the pointer is held: a press held long enough becomes a hold.
  void tick(double now);

  // What the current (or last) press is: None before the first press.
  GestureKind kind() const { return kind_; }
  // True in the frame a press was recognised as a tap (its release frame).
  bool tappedThisFrame() const { return tapped_; }
  // Where the current (or last) press went down.
  Vec2 start() const { return start_; }
  // Clears the per-frame flag; called as each frame's events are applied.
  void beginFrame() { tapped_ = false; }

 private:
  bool beyondSlop(Vec2 at, float screenWidth) const;

  GestureKind kind_ = GestureKind::None;
  Vec2 start_{};
  double pressedAt_ = 0;
  bool tapped_ = false;
};

}  // namespace sg
