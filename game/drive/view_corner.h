// view_corner.h — keeps a child of the camera (a pedal) at a corner of what the camera shows,
// `inset` world units in from both edges, however wide or tall the screen is; the bottom edge
// is the top of a reserved banner strip when there is one.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace sg {

class ViewCorner : public Component {
 public:
  Vec2 corner{1, -1};   // -1 or 1 on each axis: which corner
  Vec2 inset{1.9f, 1.8f};

  void start() override { place(); }
  void update() override { place(); }

 private:
  void place();
};

}  // namespace sg
