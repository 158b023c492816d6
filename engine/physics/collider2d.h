// collider2d.h — the base of the box, circle and polygon colliders: the shape's offset, the
// trigger flag and the material, and the geometric questions (bounds, point inside) that the
// pointer asks. The fields are the truth; the physics system builds Box2D fixtures from them
// before each physics step, so a change made by code takes effect at the next step.
#pragma once

#include <cstdint>
#include <optional>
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
  // Static ground: merged with the other marked static colliders into chain shapes when the
  // physics builds it (tiles of one ground become one smooth outline). Triggers, colliders
  // on a body and circles keep their own shapes.
  bool groundChain = false;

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
  // Its outline as one ring mapped by `toFrame`, for shapes that have one (boxes, polygons).
  virtual std::optional<std::vector<Vec2>> outlineIn(const Affine2D& toFrame) const {
    (void)toFrame;
    return std::nullopt;
  }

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
  std::size_t physicsSlot_ = 0;  // its place in the physics system's list
  // Static colliders get a body of their own; so does a trigger not on a dynamic body: a
  // dynamic body that only senses (gravity 0), so that Box2D reports its contacts with
  // static and kinematic bodies too. It follows the collider's transform or body.
  b2Body* ownBody_ = nullptr;
  bool senses_ = false;          // ownBody_ is such a sensing body
  bool inChain_ = false;         // its shape is part of the merged ground chain
  int overlaps_ = 0;             // trigger overlaps going on that it is part of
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
