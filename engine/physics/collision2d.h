// collision2d.h — what a component hears in onCollisionEnter: a solid contact that began in
// the last physics step, seen from its own object. Built by the physics system just before
// delivery; the references are valid for the duration of the callback only.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/math.h"

namespace sg {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;             // world position of the contact
  Vec2 normal;            // unit, pointing from the other collider towards this one
  float separation = 0;   // negative when the shapes overlap
};

struct Collision2D {
  Collider2D& collider;       // the other collider
  Collider2D& otherCollider;  // this object's collider that was touched
  GameObject& gameObject;     // the other collider's object
  Rigidbody2D* rigidbody;     // the other collider's body; null for a static collider
  Vec2 relativeVelocity;      // the other's velocity minus this one's, at the first contact point
  std::array<ContactPoint2D, 2> points{};
  std::size_t pointCount = 0;

  std::span<const ContactPoint2D> contacts() const { return {points.data(), pointCount}; }
};

}  // namespace sg
