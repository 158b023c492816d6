// pointer_hold.h — a component whose play is a finger held still on it (a pedal, a throttle).
// A touch that rests still there is kept as a press, not let go of as a palm.
#pragma once

#include "engine/core/math.h"

namespace sg {

class PointerHold {
 public:
  virtual ~PointerHold() = default;
  // Whether a finger held still at this window point is holding this component's control.
  virtual bool holdsPointerAt(Vec2 screenPx) const = 0;
};

}  // namespace sg
