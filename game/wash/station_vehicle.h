// station_vehicle.h — what both stations do with the chosen vehicle: take it and its item set
// from the lists of the chosen category, and find its wheels and spin them while it rolls.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"

namespace sg {

using ObjectList = std::vector<Ref<GameObject>>;

// The four lists of a station, in VehicleCategory order (simple, sport, emergency, planes).
using CategoryLists = std::array<ObjectList*, 4>;

// vehicle := vehicles[category][carSelection], set := sets[category][carSelection]; a
// category outside the four keeps what the scene names.
void pickChosenVehicle(const CategoryLists& vehicles, const CategoryLists& sets, Ref<GameObject>& vehicle,
                       Ref<GameObject>& set);

// Direct children named "wheel_Front" and "wheel_Back" become front and back (each match
// logged as "Child found. Mame: " and the name); each found wheel then turns a full turn
// every 1.5 s, linearly, without end.
void findAndSpinWheels(GameObject& vehicle, Ref<GameObject>& front, Ref<GameObject>& back);

}  // namespace sg
