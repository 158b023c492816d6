/*
 * Advances animations in two passes: it first gathers those on active objects, then moves each one
 * on under its own guard.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/system_registry.h"

namespace sg {

void AnimationSystem::afterUpdate() {
  const Time& t = Time::current();
  // Refs: an event may switch other animations off or destroy them.
  std::vector<Ref<Animation>> all;
  engine_.world().forEachOf<Animation>([&](Animation& a) {
    if (a.gameObject().activeInHierarchy()) all.emplace_back(&a);
  });
  for (auto& ref : all) {
    Animation* a = ref.get();
    // Enabled and playing are tested only now, so a gathered animation that an earlier event
    // started or stopped is treated by its new state.
    if (!a || !a->isActiveAndEnabled() || !a->isPlaying()) continue;
    World::guard(a, "animation", [&] { a->advance(t.scaledDelta, t.frameCount); });
  }
}

SG_ENGINE_SYSTEM(AnimationSystem, 310);

}  // namespace sg
