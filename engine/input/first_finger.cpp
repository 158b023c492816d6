#include "engine/input/first_finger.h"

#include "engine/input/touch_thresholds.h"

namespace sg {

FirstFinger::Pointer FirstFinger::down(FingerId id, Vec2 at, double now, bool pointerBusy) {
  // A second down for a finger already down (a lost up) is the same touch going on.
  if (touches_.contains(id)) return move(id, at, 0);
  touches_[id] = Touch{.landed = at, .at = at, .since = now};
  if (first_ || pointerBusy) return Pointer::Nothing;
  first_ = id;
  return Pointer::Down;
}

FirstFinger::Pointer FirstFinger::move(FingerId id, Vec2 at, float screenWidth) {
  auto it = touches_.find(id);
  if (it == touches_.end()) return Pointer::Nothing;
  Touch& t = it->second;
  t.at = at;
  if (screenWidth > 0 && (at - t.landed).length() >= TouchThresholds::kTapSlopOfScreenWidth * screenWidth)
    t.moved = true;
  return first_ == id ? Pointer::Move : Pointer::Nothing;
}

FirstFinger::Pointer FirstFinger::up(FingerId id) {
  if (!touches_.erase(id)) return Pointer::Nothing;
  if (first_ != id) return Pointer::Nothing;
  first_.reset();
  return Pointer::Up;
}

FirstFinger::Pointer FirstFinger::tick(double now, const std::function<bool(Vec2)>& holdsAt) {
  if (!first_) return Pointer::Nothing;
  auto it = touches_.find(*first_);
  if (it == touches_.end()) return Pointer::Nothing;
  const Touch& t = it->second;
  if (t.moved || now - t.since < TouchThresholds::kRestSeconds) return Pointer::Nothing;
  if (holdsAt && holdsAt(t.at)) return Pointer::Nothing;
  // The touch stays down but counts for nothing from now on.
  lastRestAt_ = t.at;
  first_.reset();
  return Pointer::Cancel;
}

}  // namespace sg
