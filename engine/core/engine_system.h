// engine_system.h — a part of the engine that runs at fixed points of every frame (input,
// physics, tweens, animation, particles, rendering, audio). The frame loop calls them in the
// order they were added, at the points below.
#pragma once

#include "engine/app/app_life.h"

namespace sg {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Start of the frame, before anything else: read input, poll the window.
  virtual void beginFrame() {}
  // After the fixed updates of one physics step: the step itself, then its contacts.
  virtual void fixedStep() {}
  // After starts, before the components' updates: pointer dispatch.
  virtual void beforeUpdate() {}
  // After updates and delayed calls: tweens, animation, particles.
  virtual void afterUpdate() {}
  // Drawing the frame.
  virtual void render() {}
  // After destroys and any scene change, at the very end of the frame.
  virtual void endFrame() {}
  // The app went to the background or came back, is short of memory or is about to end.
  virtual void appLife(AppLife) {}
};

}  // namespace sg
