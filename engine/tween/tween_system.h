// tween_system.h — the engine's hook for tweens: after the components' updates of each frame
// it advances every tween on scaled game time (real time for tweens that ignore time scale).
// The tweens themselves live in its TweenManager.
#pragma once

#include "engine/core/engine_system.h"
#include "engine/tween/tween_manager.h"

namespace sg {

class Engine;

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine&) {}
  void afterUpdate() override;
  TweenManager& manager() { return manager_; }

 private:
  TweenManager manager_;
};

}  // namespace sg
