// animation_system.h — advances every active, enabled Animation once a frame, after the
// components' updates and the tweens, on scaled game time, in scene order.
#pragma once

#include "engine/core/engine_system.h"

namespace sg {

class Engine;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  void afterUpdate() override;

 private:
  Engine& engine_;
};

}  // namespace sg
