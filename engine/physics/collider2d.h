// collider2d.h — the base of the box, circle and polygon colliders: the shape's offset, the
// trigger flag and the material, and the geometric questions (bounds, point inside) that the
// pointer asks. The fields are the truth; the physics system builds Box2D fixtures from them
// before each physics step, so a change made by code takes effect at the next step.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/bounds2d.h"
#include "engine/physics/collider_shape.h"

class b2Body;
class b2Fixture;

namespace sg {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};       // shape centre in the object's local space (scaled with it)
  bool isTrigger = false;  // overlaps only: trigger enter/stay/exit instead of solid contact
  float friction = 0.4f;
  float bounciness = 0.0f;

  // World axis-aligned box around the shape as the transform is now; a shape with no size
  // gives a zero box at the object's position.
  Bounds2D bounds() const;
  // Whether the world point lies inside the shape as the transform is now (geometry only:
  // the caller decides whether a disabled collider counts).
  bool overlapPoint(Vec2 worldPoint) const;
  // The rigid body this collider moves with: a Rigidbody2D on its object or the nearest
  // ancestor that has an enabled one; null when it is static.
  Rigidbody2D* attachedRigidbody() const;

  // The outline mapped by `toFrame` from the object's local space.
  virtual ColliderShape shapeIn(const Affine2D& toFrame) const = 0;

  void onEnable() override;
  void onDisable() override;

 protected:
  // What is wrong with the shape's own fields, for a message; empty when nothing is.
  virtual std::string shapeProblem() const = 0;
  // Whether the shape's own fields changed since the fixtures were built from them.
  virtual bool shapeFieldsChanged() const = 0;
  virtual void rememberShapeFields() = 0;

 private:
  friend class PhysicsSystem;
  friend class ContactEvents;

  // Kept by the physics system while the collider is in the physics world.
  std::uint32_t physicsId_ = 0;  // 0: not in the world; a new id each time it enters
  b2Body* ownBody_ = nullptr;    // static colliders get a body of their own
  Rigidbody2D* attached_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  Affine2D builtFrame_{};        // object space → body space when the fixtures were made
  unsigned syncedPose_ = 0;
  bool needsBuild_ = true;
  Vec2 builtOffset_{};
  bool builtTrigger_ = false;
  float builtFriction_ = 0, builtBounciness_ = 0;
};

}  // namespace sg
