#include "engine/animation/animation_system.h"

#include "engine/animation/animation.h"
#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/render/view_reach.h"

namespace sg {

void AnimationSystem::afterUpdate() {
  const Time& t = Time::current();
  const std::optional<ViewReach> reach = ViewReach::ofMainCamera();
  // Refs: an event may switch other animations off or destroy them.
  all_.clear();
  engine_.world().forEachOf<Animation>([&](Animation& a) {
    if (!a.isPlaying() || !a.gameObject().activeInHierarchy()) return;
    // A quiet loop far from the view keeps the frame's time for later, and costs no more.
    if (reach && a.loopsQuietly() && a.isActiveAndEnabled() && a.inTheWorld() && !reach->holds(a.transform()))
      return a.owe(t.scaledDelta, t.frameCount);
    all_.emplace_back(&a);
  });
  for (auto& ref : all_) {
    Animation* a = ref.get();
    if (!a || !a->isActiveAndEnabled() || !a->isPlaying()) continue;
    // A sprite's loop far from the view keeps its pose until the view comes near.
    const bool pose = !reach || !a->inTheWorld() || reach->holds(a->transform());
    World::guard(a, "animation", [&] { a->advance(t.scaledDelta, t.frameCount, pose); });
  }
  all_.clear();
}

SG_ENGINE_SYSTEM(AnimationSystem, 310);

}  // namespace sg
