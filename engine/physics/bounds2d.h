// bounds2d.h — a world axis-aligned box: what a collider covers, for pointer hit-testing and
// culling. A plain value; whoever computes it owns its meaning.
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace sg {

struct Bounds2D {
  Vec2 min{}, max{};

  Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  Vec2 size() const { return max - min; }
  bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  bool intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  void encapsulate(Vec2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
};

}  // namespace sg
