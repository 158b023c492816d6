/*
 * Pushes this vehicle's parts into the station found through PolishScene::instance, which the
 * station's own start sets, so that start has to run first.
 */
#include "game/polish/car_polish_service.h"

#include "engine/reflect/type_registry.h"
#include "game/polish/polish_stages.h"
#include "game/tools/tool_drag.h"

namespace sg {

SG_REFLECT(CarPolishService) {
  t.field("ActivePolish", &CarPolishService::ActivePolish);
  t.field("FuelPlacer", &CarPolishService::FuelPlacer);
}

void CarPolishService::start() {
  PolishScene* station = PolishScene::instance.get();
  if (!station) throw std::logic_error("CarPolishService on " + gameObject().path() + " started with no polish station");
  handOverItems(kPolishStages, *station, *this);
  if (auto* nozzle = station->Fuel->getComponent<ToolDrag>()) nozzle->otherTarget = FuelPlacer;
  // The filler is both the nozzle's docking target and the object the station switches on after
  // the buffer stage and off after fuelling.
  station->ActiveCollider = FuelPlacer;
}

}  // namespace sg
