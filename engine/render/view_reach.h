// view_reach.h — the part of the world near what the main camera sees: its view widened by a
// whole view on every side. Work that repeats by itself on things beyond it (a coin's spin far
// down the course) is neither seen nor met by anything that moves, so it may wait until the
// view comes near; anything that can come into view within a frame is well inside.
#pragma once

#include <optional>

#include "engine/physics/bounds2d.h"

namespace sg {

class Transform;

class ViewReach {
 public:
  // Null when no camera is active (then everything counts as near).
  static std::optional<ViewReach> ofMainCamera();

  const Bounds2D& box() const { return box_; }
  // By the object's world origin: what the camera reach is measured against.
  bool holds(const Transform& t) const;

 private:
  Bounds2D box_;
};

}  // namespace sg
