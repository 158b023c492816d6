// particle_settings.h — the small value types a particle system's content is written in:
// a random range (a number or [min, max]), a burst (time, count) and the simulation space.
#pragma once

#include <string>

#include "engine/app/random.h"
#include "engine/reflect/field_traits.h"

namespace sg {

// A value drawn anew for each particle, between min and max (both included).
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  // A constant range draws nothing, so it leaves the shared random sequence alone.
  float pick(Random& random) const { return min == max ? min : random.range(min, max); }
  friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

enum class SimulationSpace {
  World,  // particles stay where they were emitted when the emitter moves
  Local,  // particles move along with the emitter
};

template <>
struct FieldTraits<FloatRange> {
  static std::string toText(const FloatRange& r);
  static void fromText(FloatRange& r, std::string_view text);
  static void fromJson(FloatRange& r, const nlohmann::json& j, ValueContext&);
  static void copy(FloatRange& d, const FloatRange& s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<ParticleBurst> {
  static std::string toText(const ParticleBurst& b);
  static void fromText(ParticleBurst&, std::string_view) { throw FieldError("a burst cannot be set from a scenario"); }
  static void fromJson(ParticleBurst& b, const nlohmann::json& j, ValueContext&);
  static void copy(ParticleBurst& d, const ParticleBurst& s, const CopyMap&) { d = s; }
};

template <>
struct FieldTraits<SimulationSpace> {
  static std::string toText(SimulationSpace s) { return s == SimulationSpace::World ? "world" : "local"; }
  static void fromText(SimulationSpace& s, std::string_view text);
  static void fromJson(SimulationSpace& s, const nlohmann::json& j, ValueContext&);
  static void copy(SimulationSpace& d, SimulationSpace s, const CopyMap&) { d = s; }
};

}  // namespace sg
