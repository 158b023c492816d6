/*
 * Registers the wheel joint's fields, turns its motor and suspension settings into text and back,
 * reads them from JSON, and hands the component to the physics system when it is enabled or
 * disabled. JSON goes through readObject, which matches values by key, while scenario text is a
 * bare list of numbers, so toText and fromText must agree on their order. The two read-outs ask
 * the Box2D joint directly and give 0 while there is none.
 */
#include "engine/physics/wheel_joint2d.h"

#include <box2d/b2_wheel_joint.h>

#include <initializer_list>
#include <utility>

#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(WheelJoint2D) {
  t.field("connectedBody", &WheelJoint2D::connectedBody);
  t.field("anchor", &WheelJoint2D::anchor);
  t.field("connectedAnchor", &WheelJoint2D::connectedAnchor);
  t.field("autoConfigureConnectedAnchor", &WheelJoint2D::autoConfigureConnectedAnchor);
  t.field("enableCollision", &WheelJoint2D::enableCollision);
  t.field("useMotor", &WheelJoint2D::useMotor);
  t.field("motor", &WheelJoint2D::motor);
  t.field("suspension", &WheelJoint2D::suspension);
}

namespace {

using NamedFloats = std::initializer_list<std::pair<const char*, float*>>;

// Keys may come in any order, and one that is left out keeps the value its target already has:
// {"motorSpeed": 300} leaves maxMotorTorque alone. An unknown key, a value that is not a number or
// one too large for a float throws FieldError.
void readObject(const nlohmann::json& j, NamedFloats fields) {
  std::string names;
  for (auto& [name, _] : fields) names += (names.empty() ? "" : ", ") + std::string(name);
  if (!j.is_object()) throw FieldError("expected an object with " + names + ", got " + shortJson(j));
  for (auto& [key, value] : j.items()) {
    float* slot = nullptr;
    for (auto& [name, target] : fields)
      if (key == name) slot = target;
    if (!slot) throw FieldError("unknown key `" + key + "`; expected " + names);
    if (!value.is_number()) throw FieldError("`" + key + "` must be a number, got " + shortJson(value));
    *slot = finiteFloat(value.get<double>());
  }
}

}  // namespace

std::string FieldTraits<JointMotor2D>::toText(const JointMotor2D& v) {
  return formatNumber(v.motorSpeed) + "," + formatNumber(v.maxMotorTorque);
}

void FieldTraits<JointMotor2D>::fromText(JointMotor2D& v, std::string_view text) {
  // parseNumberList throws unless it finds exactly two numbers, so both indexes below exist.
  auto n = parseNumberList(text, 2, "motorSpeed,maxMotorTorque");
  v = {n[0], n[1]};
}

void FieldTraits<JointMotor2D>::fromJson(JointMotor2D& v, const nlohmann::json& j, ValueContext&) {
  readObject(j, {{"motorSpeed", &v.motorSpeed}, {"maxMotorTorque", &v.maxMotorTorque}});
}

std::string FieldTraits<JointSuspension2D>::toText(const JointSuspension2D& v) {
  return formatNumber(v.dampingRatio) + "," + formatNumber(v.frequency) + "," + formatNumber(v.angle);
}

void FieldTraits<JointSuspension2D>::fromText(JointSuspension2D& v, std::string_view text) {
  auto n = parseNumberList(text, 3, "dampingRatio,frequency,angle");
  v = {n[0], n[1], n[2]};
}

void FieldTraits<JointSuspension2D>::fromJson(JointSuspension2D& v, const nlohmann::json& j, ValueContext&) {
  readObject(j, {{"dampingRatio", &v.dampingRatio}, {"frequency", &v.frequency}, {"angle", &v.angle}});
}

// Box2D answers in radians per second; dividing by kDegToRad turns 3.14159 into about 180.
float WheelJoint2D::jointSpeed() const { return joint_ ? joint_->GetJointAngularSpeed() / kDegToRad : 0.0f; }

float WheelJoint2D::jointTranslation() const { return joint_ ? joint_->GetJointTranslation() : 0.0f; }

// With no current physics system, enabling and disabling do nothing.
void WheelJoint2D::onEnable() {
  if (PhysicsSystem* p = PhysicsSystem::current()) p->jointOn(*this);
}

void WheelJoint2D::onDisable() {
  if (PhysicsSystem* p = PhysicsSystem::current()) p->jointOff(*this);
}

}  // namespace sg
