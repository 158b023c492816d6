// measured.h — the frame and the physics step a benchmark times, as functions of their own so
// that an instruction count (valgrind --tool=callgrind --toggle-collect='sg::bench::measured*')
// takes exactly the measured work and none of the scene's loading or warm-up.
#pragma once

#include <memory>

namespace sg {
class Engine;
class PhysicsSystem;
class Scene;
}  // namespace sg

namespace sg::bench {

void measuredFrame(Engine& engine);
void measuredStep(PhysicsSystem& physics);
// The open scene replaced by `next` (the open one torn down, `next` installed).
void measuredSceneChange(Engine& engine, std::unique_ptr<Scene> next);
// Queues every clip for decoding ahead, as a game in a window does after its first frame (a
// headless engine decodes one a frame, so a warm-up of some frames has them all).
void preloadSounds(Engine& engine);

}  // namespace sg::bench
