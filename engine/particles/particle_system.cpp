/*
 * Emits particles over a looping or one-shot cycle and moves them until they die. play arms the
 * cycle and simulate drives it: particles already out are advanced first, then runCycle finds
 * which bursts and how much of the steady rate fall inside the step, and calls spawn for each
 * particle. spawn is told how old the particle already is, so emission times can lie between
 * frames. emit uses the same spawn outside the cycle.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/random.h"
#include "engine/core/calm_motion.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace sg {

namespace {
// A cycle far shorter than a frame cannot make one frame loop for ever.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

void ParticleSystem::play() {
  // Written as a negated test so that NaN is refused too.
  if (!(duration > 0) || !std::isfinite(duration))
    throw std::runtime_error("ParticleSystem on " + gameObject().path() + ": `duration` must be above zero seconds, got " +
                             formatNumber(duration));
  emitting_ = true;
  endedByItself_ = false;
  fresh_ = true;
  time_ = 0;
  rateCarry_ = 0;
  startFrame_ = Time::current().frameCount;
}

// Only emission ends here; particles in flight live on in simulate until their lifetime runs out.
void ParticleSystem::stop() {
  emitting_ = false;
  endedByItself_ = false;
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn(0);
}

void ParticleSystem::onEnable() {
  if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
  stop();
  clear();
}

Vec2 ParticleSystem::worldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position : transform().transformPoint(p.position);
}

void ParticleSystem::overLife(Particle& p) const {
  const float life = p.lifeFraction();
  if (colorOverLifetime) p.color = lerp(startColor, endColor, life);
  // Scales from startSize, not the current size, so the change does not compound each step. With
  // startSize 2 and endSize 0.5, half-way through life gives 2 * 0.75 = 1.5.
  p.size = p.startSize * lerp(1.0f, endSize, life);
}

void ParticleSystem::spawn(float age) {
  // A negative maxParticles counts as 0; cast directly to size_t it would become a huge limit.
  if (particles_.size() >= static_cast<std::size_t>(std::max(0, maxParticles))) return;
  Random& random = Random::shared();
  Particle p;
  p.lifetime = startLifetime.pick(random);
  if (!(p.lifetime > 0) || age >= p.lifetime) return;  // would be dead before it is seen

  Vec2 origin{0, 0};
  float angle = direction;
  if (simulationSpace == SimulationSpace::World) {
    origin = transform().position().xy();
    angle += transform().eulerAngles().z;  // a turned nozzle sprays where it points
  }
  if (radius > 0) {
    const float a = random.range(0.0f, 360.0f) * kDegToRad;
    // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
    // which encloses a quarter of the area.
    const float r = radius * std::sqrt(random.value());
    origin = origin + Vec2{std::cos(a) * r, std::sin(a) * r};
  }
  if (spreadAngle != 0) angle += random.range(-spreadAngle / 2, spreadAngle / 2);
  const float speed = startSpeed.pick(random) * (CalmMotion::on() ? CalmMotion::kParticleSpeed : 1.0f);
  p.velocity = {std::cos(angle * kDegToRad) * speed, std::sin(angle * kDegToRad) * speed};
  p.startSize = p.size = startSize.pick(random);
  p.rotation = startRotation.pick(random);
  p.angularVelocity = angularVelocity.pick(random);
  p.color = startColor;
  // Emitted part-way through the step: it has already flown for `age` seconds.
  p.age = age;
  p.position = origin + p.velocity * age;
  // Needs age and startSize set above, so a particle born part-way through a step starts with the
  // right size and colour.
  overLife(p);
  particles_.push_back(p);
}

void ParticleSystem::simulate(double dt, long frame) {
  // Negative and NaN steps both become 0.
  if (!(dt >= 0)) dt = 0;
  const float step = static_cast<float>(dt);

  // Particles already out move on and age; the ones past their lifetime go.
  std::erase_if(particles_, [&](Particle& p) {
    p.age += step;
    if (p.age >= p.lifetime) return true;
    p.velocity = p.velocity + gravity * step;
    p.position = p.position + p.velocity * step;
    p.rotation += p.angularVelocity * step;
    overLife(p);
    return false;
  });

  // Runs after the ageing above, so new particles, which already carry their age, are not advanced
  // twice. In the frame play was called the cycle gets 0 seconds: bursts at 0 fire, but the clock
  // does not move yet.
  if (emitting_) runCycle(frame == startFrame_ ? 0.0 : dt);
}

namespace {
// Calm mode sends out a share of each burst, and at least one of a burst that has any.
int calmCount(int count) {
  if (!CalmMotion::on() || count <= 0) return count;
  return std::max(1, static_cast<int>(std::lround(count * CalmMotion::kParticleShare)));
}
}  // namespace

// Splits the step at each cycle end. With duration 1, time_ 0.9 and dt 0.3, the first stretch runs
// to 1.0 with a tail of 0.2, and the second from 0 to 0.2. A burst at 0.95 spawns with age 0.05 +
// 0.2 = 0.25.
void ParticleSystem::runCycle(double dt) {
  double from = time_, remaining = dt;
  bool included = fresh_;
  fresh_ = false;
  for (int cycles = 0; cycles < kMaxCyclesPerStep; ++cycles) {
    const double to = std::min(from + remaining, static_cast<double>(duration));
    const double tail = remaining - (to - from);  // seconds of this step after this stretch
    for (const ParticleBurst& b : bursts) {
      // A burst exactly at `from` already fired when the previous step ended there, so it counts
      // again only at the start of a cycle.
      const bool after = included ? b.time >= from : b.time > from;
      if (after && b.time <= to)
        for (int i = 0, n = calmCount(b.count); i < n; ++i) spawn(static_cast<float>(to - b.time + tail));
    }
    if (rateOverTime > 0 && to > from) {
      // The fraction left over is carried to later steps: rate 10 over 0.25 s gives 2.5, so two
      // particles now and 0.5 kept. Without it, a slow rate would never emit.
      rateCarry_ += rateOverTime * (CalmMotion::on() ? CalmMotion::kParticleShare : 1.0f) * (to - from);
      const int n = static_cast<int>(std::floor(rateCarry_));
      rateCarry_ -= n;
      // Spread over the stretch, so a steady stream has no clumps at frame boundaries.
      for (int i = 0; i < n; ++i) {
        const double at = from + (to - from) * (i + 1) / n;
        spawn(static_cast<float>(to - at + tail));
      }
    }
    remaining -= to - from;
    if (to < duration) {
      time_ = to;
      return;
    }
    if (!looping) {
      time_ = duration;
      emitting_ = false;
      // Tells running out apart from stop(), which clears this flag.
      endedByItself_ = true;
      return;
    }
    // The next cycle starts at 0, its bursts at 0 included, even when this step ends here.
    from = 0;
    time_ = 0;
    included = true;
  }
  // Reached only when the cycle limit is used up; the rest of the step is dropped.
  time_ = 0;
}

SG_REFLECT(ParticleSystem) {
  t.field("duration", &ParticleSystem::duration);
  t.field("looping", &ParticleSystem::looping);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("rateOverTime", &ParticleSystem::rateOverTime);
  t.field("bursts", &ParticleSystem::bursts);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("direction", &ParticleSystem::direction);
  t.field("spreadAngle", &ParticleSystem::spreadAngle);
  t.field("radius", &ParticleSystem::radius);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startRotation", &ParticleSystem::startRotation);
  t.field("angularVelocity", &ParticleSystem::angularVelocity);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.field("endColor", &ParticleSystem::endColor);
  t.field("endSize", &ParticleSystem::endSize);
  t.field("gravity", &ParticleSystem::gravity);
  t.field("simulationSpace", &ParticleSystem::simulationSpace);
  t.property<bool>(
      "isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); },
      [](ParticleSystem& p, bool play) {
        // Setting true while already playing leaves the cycle alone, whereas the `play` op
        // restarts it from 0.
        if (!play) p.stop();
        else if (!p.isPlaying()) p.play();
      });
  t.property<int>("particleCount", [](const ParticleSystem& p) { return static_cast<int>(p.particles().size()); });
  t.op("play", &ParticleSystem::play);
  t.op("stop", &ParticleSystem::stop);
  t.op("clear", &ParticleSystem::clear);
  t.op("emit", &ParticleSystem::emit);
}

}  // namespace sg
