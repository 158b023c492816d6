// particle.h — one live particle as the renderer draws it. Positions are in the owning
// system's simulation space (world, or the emitter's local space); ParticleSystem::worldPosition
// turns one into world units.
#pragma once

#include "engine/core/math.h"

namespace sg {

struct Particle {
  Vec2 position;
  Vec2 velocity;        // units per second
  float age = 0;        // seconds since it was emitted
  float lifetime = 1;   // it dies when age reaches this
  float startSize = 1;
  float size = 1;       // world units across
  float rotation = 0;   // degrees
  float angularVelocity = 0;  // degrees per second
  Color color;

  float lifeFraction() const { return lifetime > 0 ? age / lifetime : 1; }
};

}  // namespace sg
