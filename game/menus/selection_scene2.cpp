/*
 * Turns on the panel whose index is the category held in GameManager, and writes the index of the
 * pressed vehicle back there.
 */
#include "game/menus/selection_scene2.h"

#include "engine/reflect/type_registry.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(SelectionScene2) {
  t.field("CollectionBtn", &SelectionScene2::CollectionBtn);
  t.op("CallingSelection_Vehicle", &SelectionScene2::CallingSelection_Vehicle);
}

void SelectionScene2::start() {
  const auto category = static_cast<std::size_t>(GameManager::Instance().CarMoodselection);
  // at() throws if the list has no panel for the category's number.
  CollectionBtn.at(category)->setActive(true);
}

void SelectionScene2::CallingSelection_Vehicle(int temp) { GameManager::Instance().carSelection = temp; }

}  // namespace sg
