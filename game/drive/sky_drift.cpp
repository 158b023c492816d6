#include "game/drive/sky_drift.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace sg {

SG_REFLECT(SkyDrift) {
  t.field("speed", &SkyDrift::speed);
  t.field("leftEdge", &SkyDrift::leftEdge);
  t.field("span", &SkyDrift::span).positive();
}

void SkyDrift::update() {
  Vec3 p = transform().localPosition();
  p.x -= speed * static_cast<float>(Time::current().deltaTime());
  // However far past the edge (a long frame, a far edge), one step of arithmetic brings it
  // round to where whole spans to the right would: [leftEdge, leftEdge + span).
  if (span > 0 && p.x < leftEdge) {
    double behind = std::fmod(static_cast<double>(leftEdge) - p.x, static_cast<double>(span));
    p.x = static_cast<float>(behind > 0 ? static_cast<double>(leftEdge) + span - behind : leftEdge);
    if (p.x < leftEdge) p.x = leftEdge;  // float rounding at the edge
  }
  transform().setLocalPosition(p);
}

}  // namespace sg
