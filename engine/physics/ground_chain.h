// ground_chain.h — the outline of static ground made of many tiles, as a few closed loops: the
// tiles' outlines are put together and every edge two tiles share cancels out, so what is left
// is the ground's outside. Box2D then takes each loop as one chain shape, whose smooth edges a
// wheel rolls over without catching on the seams between tiles.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace sg::ground {

struct Loop {
  std::vector<Vec2> points;  // counter-clockwise around solid ground, clockwise around a hole
  std::size_t owner = 0;     // the outline its first edge came from
};

// Outlines in one frame (each simple, either winding). Points closer than `weld` count as one.
// Empty when the outlines do not join into clean loops (an edge met by a part of another):
// the caller then keeps the tiles as they are.
std::vector<Loop> mergeOutlines(const std::vector<std::vector<Vec2>>& outlines, float weld);

}  // namespace sg::ground
