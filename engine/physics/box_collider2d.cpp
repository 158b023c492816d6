/*
 * Maps the rectangle's four corners through the given frame into one polygon, which serves as both
 * collision shape and outline.
 */
#include "engine/physics/box_collider2d.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(BoxCollider2D) {
  t.base<Collider2D>();
  t.field("size", &BoxCollider2D::size);
}

ColliderShape BoxCollider2D::shapeIn(const Affine2D& toFrame) const {
  Vec2 h{size.x * 0.5f, size.y * 0.5f};
  ColliderShape s;
  // Mapping each corner, rather than the size, keeps the box true under rotation and skew.
  s.polygons.push_back({toFrame.apply(offset + Vec2{-h.x, -h.y}), toFrame.apply(offset + Vec2{h.x, -h.y}),
                        toFrame.apply(offset + Vec2{h.x, h.y}), toFrame.apply(offset + Vec2{-h.x, h.y})});
  return s;
}

std::optional<std::vector<Vec2>> BoxCollider2D::outlineIn(const Affine2D& toFrame) const {
  if (!shapeProblem().empty()) return std::nullopt;
  return shapeIn(toFrame).polygons.at(0);
}

std::string BoxCollider2D::shapeProblem() const {
  // Negated so that a NaN size is reported too.
  if (!(size.x > 0 && size.y > 0))
    return "size " + FieldTraits<Vec2>::toText(size) + " must be above zero in both directions";
  return {};
}

}  // namespace sg
