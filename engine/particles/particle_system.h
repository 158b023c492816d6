// particle_system.h — an emitter and its live particles: bursts and continuous emission over
// a cycle of `duration` seconds (repeating when looping), each particle launched in a cone
// around `direction` and pulled by `gravity`, fading from its start colour to `endColor`
// when colorOverLifetime is on. Simulated by the ParticleSystemUpdater after the frame's
// updates on scaled game time; randomness comes from Random::shared(), so a seed repeats a run.
// Drawing is the renderer's: it reads particles() and worldPosition().
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/particles/particle.h"
#include "engine/particles/particle_settings.h"

namespace sg {

class ParticleSystem : public Component {
 public:
  // Emission
  float duration = 1;  // seconds in one cycle
  bool looping = false;
  bool playOnAwake = true;  // plays each time it becomes active and enabled
  float rateOverTime = 0;   // particles per second through the cycle
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  // Launch: direction in degrees (90 is up, turned with the emitter), a cone `spreadAngle`
  // degrees wide around it, from a point or a disc of `radius`.
  float direction = 90;
  float spreadAngle = 0;
  float radius = 0;
  FloatRange startLifetime{1};
  FloatRange startSpeed{5};
  FloatRange startSize{0.2f};
  FloatRange startRotation{0};
  FloatRange angularVelocity{0};
  Color startColor{1, 1, 1, 1};
  // Over each particle's life
  bool colorOverLifetime = false;
  Color endColor{1, 1, 1, 0};
  float endSize = 1;  // size at the end of life, as a multiple of the start size
  Vec2 gravity{0, 0};  // units per second squared, along the simulation space's axes
  SimulationSpace simulationSpace = SimulationSpace::World;

  // Restarts the cycle from 0 (bursts again); particles already out live on.
  void play();
  // Ends emission at once; the particles out live out their lifetimes.
  void stop();
  // Removes every live particle.
  void clear();
  // Emits `count` particles now, whether playing or not.
  void emit(int count);
  // Emitting, or a cycle that ended by itself with particles still alive.
  bool isPlaying() const { return emitting_ || (endedByItself_ && !particles_.empty()); }

  const std::vector<Particle>& particles() const { return particles_; }
  Vec2 worldPosition(const Particle& p) const;
  // Seconds into the current cycle.
  double time() const { return time_; }

  // One step, called by the ParticleSystemUpdater while active and enabled. In the frame
  // play() was called in, the cycle starts at 0 (its bursts at 0 go out) without moving on.
  void simulate(double dt, long frame);

  void onEnable() override;
  void onDisable() override;

 private:
  void spawn(float age);
  void overLife(Particle& p) const;
  void runCycle(double dt);

  std::vector<Particle> particles_;
  bool emitting_ = false;
  bool endedByItself_ = false;
  bool fresh_ = false;
  double time_ = 0;
  double rateCarry_ = 0;  // the part of a particle the rate has owed so far
  long startFrame_ = -1;
};

}  // namespace sg
