/*
 * Answers the geometric questions from the fields and transform as they stand at the call, without
 * needing a physics step first. Entering and leaving the physics world is handed to the current
 * PhysicsSystem, and skipped when there is none.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(Collider2D) {
  t.field("offset", &Collider2D::offset);
  t.field("isTrigger", &Collider2D::isTrigger);
  t.field("friction", &Collider2D::friction);
  t.field("bounciness", &Collider2D::bounciness);
  t.field("groundChain", &Collider2D::groundChain);
}

Bounds2D Collider2D::bounds() const {
  if (auto b = shapeIn(transform().localToWorld()).bounds()) return *b;
  Vec2 p = transform().position().xy();
  return {p, p};
}

bool Collider2D::overlapPoint(Vec2 worldPoint) const {
  return shapeIn(transform().localToWorld()).contains(worldPoint);
}

// The walk starts at the collider's own object, so a body there wins over a parent's; a disabled
// body is passed over and the search goes on upward.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Asked at every move of a collider: no list is made to answer it.
  for (Transform* t = &transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->enabled()) return rb;
  return nullptr;
}

void Collider2D::onEnable() {
  if (PhysicsSystem* p = PhysicsSystem::current()) p->colliderOn(*this);
}

void Collider2D::onDisable() {
  if (PhysicsSystem* p = PhysicsSystem::current()) p->colliderOff(*this);
}

}  // namespace sg
