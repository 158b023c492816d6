/*
 * Shifts a tool sideways and tweens it back to its resting x, which is read before the shift.
 */
#include "game/wash/stage_table.h"

#include "engine/core/game_object.h"
#include "engine/tween/tweens.h"

namespace sg {

void slideToolIn(GameObject& tool, float offset, float seconds) {
  Vec3 p = tool.transform().position();
  tool.transform().setPosition({p.x + offset, p.y, 0});
  tween::moveX(tool.transform(), p.x, seconds);
  tool.setActive(true);
}

}  // namespace sg
