// vehicle_movement.h — the camera follow of the car drive: every physics step the main camera
// goes to the chosen car, once the component has started (or `SetDElay` switched it on).
#pragma once

#include "engine/core/component.h"

namespace sg {

class VehicleMovement : public Component {
 public:
  static constexpr float kCameraZ = -10;

  Ref<GameObject> Vehilce;
  bool test = false;

  void start() override;
  void fixedUpdate() override;

  void SetDElay() { test = true; }
};

}  // namespace sg
