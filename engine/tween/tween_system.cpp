/*
 * Hands the current frame's scaled and unscaled time steps and its number to manager_.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/system_registry.h"
#include "engine/time/time.h"

namespace sg {

void TweenSystem::afterUpdate() {
  const Time& t = Time::current();
  manager_.update(t.scaledDelta, t.unscaledDelta, t.frameCount);
}

SG_ENGINE_SYSTEM(TweenSystem, 300);

}  // namespace sg
