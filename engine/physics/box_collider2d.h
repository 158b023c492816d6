// box_collider2d.h — a rectangle collider: `size` in the object's local units around `offset`.
#pragma once

#include "engine/physics/collider2d.h"

namespace sg {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  ColliderShape shapeIn(const Affine2D& toFrame) const override;
  std::optional<std::vector<Vec2>> outlineIn(const Affine2D& toFrame) const override;

 protected:
  std::string shapeProblem() const override;
  bool shapeFieldsChanged() const override { return size != builtSize_; }
  void rememberShapeFields() override { builtSize_ = size; }

 private:
  Vec2 builtSize_{};
};

}  // namespace sg
