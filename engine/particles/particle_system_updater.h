// particle_system_updater.h — steps every active, enabled ParticleSystem once a frame, after
// the components' updates, tweens and animation, on scaled game time.
#pragma once

#include "engine/core/engine_system.h"

namespace sg {

class Engine;

class ParticleSystemUpdater : public EngineSystem {
 public:
  explicit ParticleSystemUpdater(Engine& engine) : engine_(engine) {}
  void afterUpdate() override;

 private:
  Engine& engine_;
};

}  // namespace sg
