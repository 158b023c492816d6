// polygon_collider2d.h — a collider outlined by `points` (local units, moved by `offset`), in
// either winding. The outline may be concave: it is cut into convex pieces once per change of
// the points; an outline whose edges cross is refused with a message and touches nothing.
#pragma once

#include <cstring>
#include <vector>

#include "engine/physics/collider2d.h"

namespace sg {

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  ColliderShape shapeIn(const Affine2D& toFrame) const override;
  std::optional<std::vector<Vec2>> outlineIn(const Affine2D& toFrame) const override;

 protected:
  std::string shapeProblem() const override;
  // Bit for bit, at every step of every tile of a long course: a quick compare of bytes.
  bool shapeFieldsChanged() const override {
    return points.size() != builtPoints_.size() ||
           (!points.empty() && std::memcmp(points.data(), builtPoints_.data(), points.size() * sizeof(Vec2)) != 0);
  }
  void rememberShapeFields() override { builtPoints_ = points; }

 private:
  // The convex pieces of `points`, cut again whenever the points differ from piecesOf_.
  const std::vector<std::vector<Vec2>>& pieces() const;

  std::vector<Vec2> builtPoints_;
  mutable std::vector<Vec2> piecesOf_;
  mutable std::vector<std::vector<Vec2>> pieces_;
  mutable bool piecesValid_ = false;
};

}  // namespace sg
