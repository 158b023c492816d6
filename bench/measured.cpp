#include "bench/measured.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene.h"

namespace sg::bench {

// Out of line on purpose: callgrind's toggle needs a real function to switch on.
__attribute__((noinline)) void measuredFrame(Engine& engine) { engine.frame(); }
__attribute__((noinline)) void measuredStep(PhysicsSystem& physics) { physics.fixedStep(); }
__attribute__((noinline)) void measuredSceneChange(Engine& engine, std::unique_ptr<Scene> next) {
  engine.scenes().replaceActive(std::move(next));
}

void preloadSounds(Engine& engine) {
  if (auto* audio = engine.system<AudioSystem>()) audio->preloadAllClips();
}

}  // namespace sg::bench
