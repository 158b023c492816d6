// first_finger.h — which of the fingers on the screen is the primary pointer. The first finger
// down while nothing else is pressing becomes it; any other finger is ignored for as long as it
// stays down, so a sibling's tap never breaks a drag. A touch that rests still for
// TouchThresholds::kRestSeconds (a palm or a wrist on the edge) is let go of: its press is
// cancelled, nothing clicks, and the next finger down becomes the pointer. Holding still on
// something meant to be held (a pedal, a throttle) is play, not a palm.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/math.h"

namespace sg {

using FingerId = std::int64_t;

class FirstFinger {
 public:
  // What a finger event means for the primary pointer.
  enum class Pointer { Nothing, Down, Move, Up, Cancel };

  // `pointerBusy`: the mouse is already pressing, so a finger cannot take the pointer.
  Pointer down(FingerId id, Vec2 at, double now, bool pointerBusy);
  Pointer move(FingerId id, Vec2 at, float screenWidth);
  Pointer up(FingerId id);
  // Once a frame. `holdsAt` says whether holding still at a window point is play; may be empty.
  Pointer tick(double now, const std::function<bool(Vec2)>& holdsAt);

  std::optional<FingerId> first() const { return first_; }
  std::size_t fingersDown() const { return touches_.size(); }
  // Where the last touch let go of as resting was (for the log).
  Vec2 lastRestAt() const { return lastRestAt_; }
  void reset() { *this = FirstFinger{}; }

 private:
  struct Touch {
    Vec2 landed{}, at{};
    double since = 0;
    bool moved = false;  // went past the tap slop: a drag, never a palm
  };
  std::map<FingerId, Touch> touches_;
  std::optional<FingerId> first_;
  Vec2 lastRestAt_{};
};

}  // namespace sg
