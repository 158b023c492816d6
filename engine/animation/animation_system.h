// animation_system.h — advances every active, enabled Animation once a frame, after the
// components' updates and the tweens, on scaled game time, in scene order. A looping sprite
// far from the view (engine/render/view_reach.h) moves its playhead but not its pose.
#pragma once

#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/ref.h"

namespace sg {

class Animation;
class Engine;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}
  void afterUpdate() override;

 private:
  Engine& engine_;
  std::vector<Ref<Animation>> all_;  // this frame's, kept for its room
};

}  // namespace sg
