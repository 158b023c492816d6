/*
 * Describes a rigid body's fields, converts its type to and from text, and applies forces.
 * Enabling and disabling report to the current physics system, if there is one. addForce acts on
 * the Box2D body once it exists and stores the push until then.
 */
#include "engine/physics/rigidbody2d.h"

#include <box2d/b2_body.h>

#include "engine/physics/physics_system.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(Rigidbody2D) {
  t.field("bodyType", &Rigidbody2D::bodyType);
  t.field("mass", &Rigidbody2D::mass);
  t.field("gravityScale", &Rigidbody2D::gravityScale);
  t.field("linearDrag", &Rigidbody2D::linearDrag);
  t.field("angularDrag", &Rigidbody2D::angularDrag);
  t.field("freezeRotation", &Rigidbody2D::freezeRotation);
  t.field("velocity", &Rigidbody2D::velocity);
  t.field("angularVelocity", &Rigidbody2D::angularVelocity);
}

const char* bodyTypeName(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic: return "Dynamic";
    case RigidbodyType2D::Kinematic: return "Kinematic";
    case RigidbodyType2D::Static: return "Static";
  }
  return "Dynamic";
}

void FieldTraits<RigidbodyType2D>::fromText(RigidbodyType2D& v, std::string_view text) {
  // Matching is exact and case-sensitive: "Static" is accepted, "static" throws and leaves v
  // unchanged.
  for (auto t : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static})
    if (text == bodyTypeName(t)) return void(v = t);
  throw FieldError("expected Dynamic, Kinematic or Static, got `" + std::string(text) + "`");
}

void FieldTraits<RigidbodyType2D>::fromJson(RigidbodyType2D& v, const nlohmann::json& j, ValueContext&) {
  // Checked first so a number or object raises FieldError rather than the JSON library's own
  // exception.
  if (!j.is_string()) throw FieldError("expected \"Dynamic\", \"Kinematic\" or \"Static\", got " + shortJson(j));
  fromText(v, j.get<std::string>());
}

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (!body_) {
    // Forces and impulses are summed apart, since a force acts over a step and an impulse changes
    // velocity at once. Forces (1, 0) and (2, 0) leave (3, 0) pending.
    Vec2& pending = mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_;
    pending = pending + force;
    return;
  }
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter({force.x, force.y}, true);
    return;
  }
  // A velocity set by code since the last step counts before the kick.
  if (velocity != writtenVelocity_) body_->SetLinearVelocity({velocity.x, velocity.y});
  // Box2D divides the impulse by the mass: a dynamic body of mass 2 moving at (1, 0) and kicked by
  // (4, 0) leaves at (3, 0).
  body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
  // The kick shows in `velocity` at once, and the next step does not take it for a code change.
  b2Vec2 v = body_->GetLinearVelocity();
  velocity = writtenVelocity_ = {v.x, v.y};
}

// False while there is no Box2D body.
bool Rigidbody2D::isSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::onEnable() {
  if (PhysicsSystem* p = PhysicsSystem::current()) p->bodyOn(*this);
}

void Rigidbody2D::onDisable() {
  if (PhysicsSystem* p = PhysicsSystem::current()) p->bodyOff(*this);
}

}  // namespace sg
