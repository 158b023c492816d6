/*
 * Turns the counter and two-level cursor in GameManager into one visible sticker when the scene
 * wakes, and steps both when a task is done, which shows only the next time awake runs.
 */
#include "game/menus/scene_controller.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(SceneController) {
  t.field("SelectedContainer", &SceneController::SelectedContainer);
  t.field("NextBtn", &SceneController::NextBtn);
  t.field("LevelNumber_text", &SceneController::LevelNumber_text);
  t.op("CallingForSelection", &SceneController::CallingForSelection);
}

void SceneController::awake() {
  const GameManager& game = GameManager::Instance();
  LevelNumber_text->setText(std::to_string(game.TaskCounter + 1));
  const AllObjectContainer& group = SelectedContainer.at(static_cast<std::size_t>(game.Selection_Level_1));
  group.Level1_Container->setActive(true);
  group.Child_Container.at(static_cast<std::size_t>(game.Selection_Level_2))->setActive(true);
}

void SceneController::CallingForSelection() {
  log::info("Cheking either It is ");
  NextBtn->setActive(false);
  GameManager& game = GameManager::Instance();
  game.TaskCounter += 1;
  // The marker takes the raised counter, which is the number awake showed: a counter of 0 shows 1,
  // becomes 1 here and is stored as VideoAd1.
  Engine::get().store().setInt(markerKey(game.TaskCounter), 1);
  const auto children =
      static_cast<std::int32_t>(SelectedContainer.at(static_cast<std::size_t>(game.Selection_Level_1)).Child_Container.size());
  if (game.Selection_Level_2 < children - 1) {
    game.Selection_Level_2 += 1;
    log::info("GameManager.Instance.Selection_Level_1->" + std::to_string(game.Selection_Level_1));
    return;
  }
  log::info("sca");
  log::info("GameManager.Instance.Selection_Level_2->" + std::to_string(game.Selection_Level_2));
  // The group is used up, so the cursor goes to the start of the next, and after the last group to
  // the first. With groups of 3 and 2 stickers it goes from (0, 2) to (1, 0), and from (1, 1) back
  // to (0, 0).
  game.Selection_Level_1 += 1;
  game.Selection_Level_2 = 0;
  if (game.Selection_Level_1 > static_cast<std::int32_t>(SelectedContainer.size()) - 1) game.Selection_Level_1 = 0;
}

}  // namespace sg
