/*
 * Describes the collider as one circle, its radius multiplied by the frame's largest stretch: 0.5
 * under a scale of 2 by 3 becomes 1.5.
 */
#include "engine/physics/circle_collider2d.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(CircleCollider2D) {
  t.base<Collider2D>();
  t.field("radius", &CircleCollider2D::radius).within(0, kWorldBound);
}

ColliderShape CircleCollider2D::shapeIn(const Affine2D& toFrame) const {
  ColliderShape s;
  s.circles.push_back({toFrame.apply(offset), radius * shape::maxStretch(toFrame)});
  return s;
}

std::string CircleCollider2D::shapeProblem() const {
  // Negated so that NaN is reported too.
  if (!(radius > 0)) return "radius " + formatNumber(radius) + " must be above zero";
  return {};
}

}  // namespace sg
