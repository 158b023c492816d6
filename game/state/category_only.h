// category_only.h — scenery that belongs to one kind of vehicle (a plane's poster, a view
// out onto an airfield): the object stays only when the chosen vehicle is of that category.
#pragma once

#include "engine/core/component.h"
#include "game/state/vehicle_category.h"

namespace sg {

class CategoryOnly : public Component {
 public:
  VehicleCategory category = VehicleCategory::SimpleCars;

  void awake() override;
};

}  // namespace sg
