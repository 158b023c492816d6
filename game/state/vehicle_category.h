// vehicle_category.h — the four kinds of vehicle a child can pick; the value held in
// GameManager::CarMoodselection and the index of every per-category vehicle list.
#pragma once

#include <cstdint>

namespace sg {

enum class VehicleCategory : std::int32_t {
  SimpleCars = 0,
  SportCars = 1,
  EmergencyVehicles = 2,
  Planes = 3,
};

}  // namespace sg
