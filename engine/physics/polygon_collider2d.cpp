/*
 * Turns a point outline into the convex polygons of a collider shape, or into a single ring. Both
 * go through pieces(), whose cache sits in mutable members so that const queries can fill it.
 */
#include "engine/physics/polygon_collider2d.h"

#include <box2d/b2_settings.h>

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(PolygonCollider2D) {
  t.base<Collider2D>();
  t.field("points", &PolygonCollider2D::points);
}

const std::vector<std::vector<Vec2>>& PolygonCollider2D::pieces() const {
  if (piecesValid_ && piecesOf_ == points) return pieces_;
  piecesOf_ = points;
  // Set before the outline is checked, so a refused outline is cached as no pieces and not checked
  // again on each call.
  piecesValid_ = true;
  pieces_.clear();
  if (!shape::checkSimplePolygon(points).empty()) return pieces_;
  // Box2D caps the vertices of one polygon, so a convex outline above the cap is cut up too.
  if (shape::isConvex(points) && points.size() <= static_cast<std::size_t>(b2_maxPolygonVertices))
    pieces_.push_back(points);
  else
    pieces_ = shape::triangulate(points);
  return pieces_;
}

ColliderShape PolygonCollider2D::shapeIn(const Affine2D& toFrame) const {
  ColliderShape s;
  for (const auto& piece : pieces()) {
    std::vector<Vec2> mapped;
    mapped.reserve(piece.size());
    // The offset is added in local units, so toFrame scales and turns it along with the point.
    for (Vec2 p : piece) mapped.push_back(toFrame.apply(p + offset));
    s.polygons.push_back(std::move(mapped));
  }
  return s;
}

std::optional<std::vector<Vec2>> PolygonCollider2D::outlineIn(const Affine2D& toFrame) const {
  if (pieces().empty()) return std::nullopt;  // an outline that is not simple
  std::vector<Vec2> ring;
  ring.reserve(points.size());
  for (Vec2 p : points) ring.push_back(toFrame.apply(p + offset));
  return ring;
}

std::string PolygonCollider2D::shapeProblem() const {
  std::string problem = shape::checkSimplePolygon(points);
  return problem.empty() ? problem : "points " + problem;
}

}  // namespace sg
