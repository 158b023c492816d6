/*
 * Once a frame, steps the emitters through World::guard and reports the sum of their live
 * particles to the motion census.
 */
#include "engine/particles/particle_system_updater.h"

#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/particles/particle_system.h"

namespace sg {

void ParticleSystemUpdater::afterUpdate() {
  const Time& t = Time::current();
  int alive = 0;
  engine_.world().forEachOf<ParticleSystem>([&](ParticleSystem& p) {
    if (p.isActiveAndEnabled()) World::guard(&p, "particle simulation", [&] { p.simulate(t.scaledDelta, t.frameCount); });
    // Counted outside the check, so particles held by a disabled emitter still add to the total.
    alive += static_cast<int>(p.particles().size());
  });
  MotionCensus::noteParticles(alive);
}

SG_ENGINE_SYSTEM(ParticleSystemUpdater, 320);

}  // namespace sg
