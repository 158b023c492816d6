// measured.h — the frame and the physics step a benchmark times, as functions of their own so
// that an instruction count (valgrind --tool=callgrind --toggle-collect='sg::bench::measured*')
// takes exactly the measured work and none of the scene's loading or warm-up.
#pragma once

namespace sg {
class Engine;
class PhysicsSystem;
}  // namespace sg

namespace sg::bench {

void measuredFrame(Engine& engine);
void measuredStep(PhysicsSystem& physics);

}  // namespace sg::bench
