// circle_collider2d.h — a circle collider: `radius` in local units around `offset`. A
// stretched object keeps a round collider, sized by its larger scale.
#pragma once

#include "engine/physics/collider2d.h"

namespace sg {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  ColliderShape shapeIn(const Affine2D& toFrame) const override;

 protected:
  std::string shapeProblem() const override;
  bool shapeFieldsChanged() const override { return radius != builtRadius_; }
  void rememberShapeFields() override { builtRadius_ = radius; }

 private:
  float builtRadius_ = -1;
};

}  // namespace sg
