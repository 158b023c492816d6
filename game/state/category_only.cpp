/*
 * Switches its object off on waking when the chosen vehicle category differs; a later change of
 * category is not followed.
 */
#include "game/state/category_only.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(CategoryOnly) { t.field("category", &CategoryOnly::category); }

void CategoryOnly::awake() {
  if (GameManager::Instance().CarMoodselection != category) gameObject().setActive(false);
}

}  // namespace sg
