/*
 * Turns the choice held by GameManager into a vehicle and its item set, and starts that vehicle's
 * wheels turning.
 */
#include "game/wash/station_vehicle.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/tween/tweens.h"
#include "game/state/game_manager.h"

namespace sg {

namespace {
constexpr float kWheelTurnSeconds = 1.5f;
}

void pickChosenVehicle(const CategoryLists& vehicles, const CategoryLists& sets, Ref<GameObject>& vehicle,
                       Ref<GameObject>& set) {
  const GameManager& game = GameManager::Instance();
  auto category = static_cast<int>(game.CarMoodselection);
  if (category < 0 || category > 3) return;  // the scene's own choice stays
  auto index = static_cast<std::size_t>(game.carSelection);
  // One index serves both lists, so they must be kept parallel: category 1 with carSelection 2
  // takes the third entry of each second list. An index past the end makes at() throw.
  vehicle = vehicles.at(static_cast<std::size_t>(category))->at(index);
  set = sets.at(static_cast<std::size_t>(category))->at(index);
}

void findAndSpinWheels(GameObject& vehicle, Ref<GameObject>& front, Ref<GameObject>& back) {
  Transform& t = vehicle.transform();
  // A later child of the same name replaces an earlier one; without a match, the wheel passed in
  // is kept and still spun.
  for (std::size_t i = 0; i < t.childCount(); ++i) {
    GameObject& child = t.child(i).gameObject();
    if (child.name() == "wheel_Front") front = &child;
    else if (child.name() == "wheel_Back") back = &child;
    else continue;
    log::info("Child found. Mame: " + child.name());
  }
  // These loops run until killed, which WashingScene::arrived does.
  for (auto* wheel : {front.get(), back.get()})
    if (wheel)
      tween::rotate(wheel->transform(), {0, 0, -360}, kWheelTurnSeconds, RotateMode::Beyond360)
          .setEase(Ease::Linear)
          .setLoops(-1);
}

}  // namespace sg
