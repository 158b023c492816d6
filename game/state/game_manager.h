// game_manager.h — the little game state that outlives a scene: the chosen vehicle, the
// scene the loading screen opens next, the interstitial arming flag and the task
// progression. Made on first access, kept for the process, never stored.
#pragma once

#include <cstdint>

#include "engine/reflect/field_traits.h"
#include "game/state/vehicle_category.h"

namespace sg {

class GameManager {
 public:
  std::int32_t sceneNumber = 0;
  std::int32_t TaskCounter = 0;
  std::int32_t Selection_Level_1 = 0;
  std::int32_t Selection_Level_2 = 0;
  std::int32_t carSelection = 0;
  VehicleCategory CarMoodselection = VehicleCategory::SimpleCars;
  bool Ad_Bool = false;

  // The locked-vehicle button whose rewarded video is running (class-wide).
  static inline std::int32_t activeReward = 0;

  // The one game state; made with the start values on the first call.
  static GameManager& Instance();

 private:
  GameManager() = default;

  // Class-wide state: unit tests start each case from the start values (game_manager.cpp).
  friend struct GameManagerStartValues;
};

}  // namespace sg
