#include "game/drive/sky_drift.h"

#include "engine/core/transform.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"

namespace sg {

SG_REFLECT(SkyDrift) {
  t.field("speed", &SkyDrift::speed);
  t.field("leftEdge", &SkyDrift::leftEdge);
  t.field("span", &SkyDrift::span);
}

void SkyDrift::update() {
  Vec3 p = transform().localPosition();
  p.x -= speed * static_cast<float>(Time::current().deltaTime());
  if (span > 0)
    while (p.x < leftEdge) p.x += span;
  transform().setLocalPosition(p);
}

}  // namespace sg
