// wheel_joint2d.h — a wheel on a spring: joins the Rigidbody2D of this object or of its
// nearest ancestor that has one (the car) to `connectedBody` (the wheel), which spins freely
// about the anchor and slides along the suspension axis. The motor turns the wheel relative to the car; set `useMotor` or `motor`
// at any time and the next physics step applies it. Positive motor speed turns the wheel
// counter-clockwise, which rolls a car on a floor towards -x.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/reflect/field_traits.h"

class b2WheelJoint;

namespace sg {

class Rigidbody2D;

struct JointMotor2D {
  float motorSpeed = 0;          // degrees per second
  float maxMotorTorque = 10000;  // newton-metres
  friend bool operator==(const JointMotor2D&, const JointMotor2D&) = default;
};

struct JointSuspension2D {
  float dampingRatio = 0.7f;  // 0 bounces forever, 1 settles without bouncing
  float frequency = 2;        // Hz; 0 makes the suspension rigid
  float angle = 90;           // world direction of travel, degrees (90: straight up)
  friend bool operator==(const JointSuspension2D&, const JointSuspension2D&) = default;
};

class WheelJoint2D : public Component {
 public:
  // Null from the start: the wheel is pinned to the world. Once joined, a connected body that
  // is destroyed leaves the joint holding nothing until another is set.
  Ref<Rigidbody2D> connectedBody;
  Vec2 anchor{0, 0};               // in this (the joint's) object's local space
  Vec2 connectedAnchor{0, 0};      // in the connected body's local space (world without one)
  // Work out connectedAnchor from where the bodies are when the joint is made.
  bool autoConfigureConnectedAnchor = true;
  bool enableCollision = false;    // whether car and wheel collide with each other
  bool useMotor = false;
  JointMotor2D motor{};
  JointSuspension2D suspension{};

  // The wheel's spin relative to the car, degrees per second (0 before the joint exists).
  float jointSpeed() const;
  // How far the wheel has moved along the suspension axis from its rest, world units.
  float jointTranslation() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  b2WheelJoint* joint_ = nullptr;
  std::size_t physicsSlot_ = static_cast<std::size_t>(-1);  // its place in the physics system's list
  bool reported_ = false;  // a missing body was reported once, not every step
  // What the joint was made with, to notice code changes.
  Rigidbody2D* builtConnected_ = nullptr;
  Vec2 builtAnchor_{}, builtConnectedAnchor_{};
  bool builtEnableCollision_ = false;
  JointSuspension2D builtSuspension_{};
};

// Scenes write {"motorSpeed": 300, "maxMotorTorque": 500}; scenarios write "300,500".
template <>
struct FieldTraits<JointMotor2D> {
  static std::string toText(const JointMotor2D& v);
  static void fromText(JointMotor2D& v, std::string_view text);
  static void fromJson(JointMotor2D& v, const nlohmann::json& j, ValueContext&);
  static void copy(JointMotor2D& d, const JointMotor2D& s, const CopyMap&) { d = s; }
};

// Scenes write {"dampingRatio": 0.7, "frequency": 2, "angle": 90}; scenarios "0.7,2,90".
template <>
struct FieldTraits<JointSuspension2D> {
  static std::string toText(const JointSuspension2D& v);
  static void fromText(JointSuspension2D& v, std::string_view text);
  static void fromJson(JointSuspension2D& v, const nlohmann::json& j, ValueContext&);
  static void copy(JointSuspension2D& d, const JointSuspension2D& s, const CopyMap&) { d = s; }
};

}  // namespace sg
