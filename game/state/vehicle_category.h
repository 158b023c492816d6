// vehicle_category.h — the four kinds of vehicle a child can pick; the value held in
// GameManager::CarMoodselection and the index of every per-category vehicle list.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/reflect/field_traits.h"

namespace sg {

enum class VehicleCategory : std::int32_t {
  SimpleCars = 0,
  SportCars = 1,
  EmergencyVehicles = 2,
  Planes = 3,
};

// How many vehicles each category holds is the vehicle table's (game/state/vehicle_table.h).

// Scenes and scenarios may name the category; other numbers are refused.
template <>
struct EnumNames<VehicleCategory> {
  static std::vector<std::pair<std::string, VehicleCategory>> values() {
    return {{"SimpleCars", VehicleCategory::SimpleCars},
            {"SportCars", VehicleCategory::SportCars},
            {"EmergencyVehicles", VehicleCategory::EmergencyVehicles},
            {"Planes", VehicleCategory::Planes}};
  }
};

}  // namespace sg
