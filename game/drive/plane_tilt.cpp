#include "game/drive/plane_tilt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/diagnostics/motion_census.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace sg {

SG_REFLECT(PlaneTilt) {
  t.field("picture", &PlaneTilt::picture);
  t.field("degreesPerSpeed", &PlaneTilt::degreesPerSpeed);
  t.field("maxDegrees", &PlaneTilt::maxDegrees);
  t.field("easePerSecond", &PlaneTilt::easePerSecond);
}

void PlaneTilt::update() {
  const auto* body = gameObject().getComponent<Rigidbody2D>();
  if (!body || !picture) return;
  const float target = std::clamp(body->velocity.y * degreesPerSpeed, -maxDegrees, maxDegrees);
  Transform& t = picture->transform();
  Vec3 euler = t.localEulerAngles();
  // Frame-rate independent easing: the same share of the gap closes per second.
  const float share = 1.0f - std::exp(-easePerSecond * static_cast<float>(Time::current().deltaTime()));
  euler.z += (target - euler.z) * share;
  t.setLocalEulerAngles(euler);
  // The tilt says how the plane flies: play, which calm mode keeps.
  MotionCensus::noteLean(euler.z);
}

}  // namespace sg
