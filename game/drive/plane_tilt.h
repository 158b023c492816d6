// plane_tilt.h — makes a flying plane look like it flies: its picture noses up while the
// body climbs and down while it sinks, easing towards the angle the vertical speed gives.
// Only the picture turns; the rigid body and its collider stay level. It is play (the child
// sees the plane climb), so calm mode leaves it; the motion census counts it as a lean.
#pragma once

#include "engine/core/component.h"

namespace sg {

class PlaneTilt : public Component {
 public:
  Ref<GameObject> picture;        // the child that carries the plane's sprites
  float degreesPerSpeed = 5;      // degrees of tilt per world unit a second of climb
  float maxDegrees = 12;
  float easePerSecond = 6;        // how quickly the tilt follows, as a rate

  void update() override;
};

}  // namespace sg
