#include "game/state/game_manager.h"

#include "engine/core/class_wide_state.h"
#include "engine/reflect/type_registry.h"

namespace sg {

GameManager& GameManager::Instance() {
  static GameManager* instance = new GameManager();  // lives for the whole process
  return *instance;
}

// The game never resets itself; unit tests do, through the class-wide state table.
struct GameManagerStartValues {
  static void restore() {
    GameManager::Instance() = GameManager();
    GameManager::activeReward = 0;
  }
};
SG_CLASS_WIDE_STATE(GameManager) { GameManagerStartValues::restore(); }

SG_REFLECT(GameManager) {
  t.field("sceneNumber", &GameManager::sceneNumber);
  t.field("TaskCounter", &GameManager::TaskCounter);
  t.field("Selection_Level_1", &GameManager::Selection_Level_1);
  t.field("Selection_Level_2", &GameManager::Selection_Level_2);
  t.field("carSelection", &GameManager::carSelection);
  t.field("CarMoodselection", &GameManager::CarMoodselection);
  t.field("Ad_Bool", &GameManager::Ad_Bool);
  t.property<std::int32_t>(
      "activeReward", [](const GameManager&) { return GameManager::activeReward; },
      [](GameManager&, std::int32_t v) { GameManager::activeReward = v; });
}

// Scenarios reach it as @GameManager.Field; the lookup is what makes it, as any first access.
[[maybe_unused]] const bool gGameManagerGlobal =
    (TypeRegistry::instance().addGlobal("GameManager", typeid(GameManager), [] { return &GameManager::Instance(); }),
     true);

}  // namespace sg
