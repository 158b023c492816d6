// car_polish_service.h — what one vehicle brings to the polish station: its polish layers, in
// order, and the fuel filler the nozzle docks on. Handed over when the vehicle's layer set
// first starts, which is after the station's own start (the station activates the set).
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace sg {

class CarPolishService : public Component {
 public:
  std::vector<Ref<GameObject>> ActivePolish;
  Ref<GameObject> FuelPlacer;

  void start() override;
};

}  // namespace sg
