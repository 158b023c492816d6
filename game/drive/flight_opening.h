// flight_opening.h — the start of the plane flight: the throttle stays dead while the plane
// settles into the sky, then opens to the child and a pointing hand shows where to press
// until the first press.
#pragma once

#include "engine/core/component.h"
#include "game/drive/plane_controller.h"

namespace sg {

class FlightOpening : public Component {
 public:
  Ref<PlaneController> controller;
  Ref<GameObject> hint;      // the pointing hand over the throttle; may be empty
  float introSeconds = 1.2f;

  void start() override;
  void update() override;

  void OpenThrottle();
};

}  // namespace sg
