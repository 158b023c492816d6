// rigidbody2d.h — the rigid body of one scene object, owned as a Box2D body by the physics
// system. Between steps the fields are the truth (code may set them); during a step the body
// is, and after it a dynamic or moving kinematic body writes its pose into the transform and
// its velocities into `velocity` and `angularVelocity`.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/reflect/field_traits.h"

class b2Body;

namespace sg {

class Collider2D;

// Dynamic: moved by forces and contacts. Kinematic: moved by its velocity or its transform,
// pushes but is never pushed. Static: stays where its transform puts it.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: a push spread over the next physics step. Impulse: a kick that changes the velocity
// at once (at the next step when the body is not built yet).
enum class ForceMode2D { Force, Impulse };

const char* bodyTypeName(RigidbodyType2D type);

class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;            // kilograms, whatever the colliders' sizes
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  Vec2 velocity{0, 0};       // world units per second
  float angularVelocity = 0; // degrees per second, counter-clockwise

  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // Whether Box2D has let the body fall asleep (it wakes on contact, force or a move).
  bool isSleeping() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class PhysicsSystem;

  b2Body* body_ = nullptr;
  std::size_t physicsSlot_ = static_cast<std::size_t>(-1);  // its place in the physics system's list
  std::vector<Collider2D*> riders_;  // the colliders whose fixtures it carries or whose sensor follows it
  unsigned syncedPose_ = 0;
  Vec2 pendingForce_{}, pendingImpulse_{};
  // What the body was built or last synced with, to notice code changes to the fields.
  RigidbodyType2D builtType_ = RigidbodyType2D::Dynamic;
  float builtMass_ = 0, builtGravityScale_ = 0, builtLinearDrag_ = 0, builtAngularDrag_ = 0;
  bool builtFreezeRotation_ = false;
  Vec2 writtenVelocity_{};
  float writtenAngularVelocity_ = 0;
  bool massDirty_ = true;
  bool wroteAsleep_ = false;  // asleep when last written back: nothing of it has moved since
};

// Scenes and scenarios write body types by name: "Dynamic", "Kinematic", "Static".
template <>
struct FieldTraits<RigidbodyType2D> {
  static std::string toText(RigidbodyType2D v) { return bodyTypeName(v); }
  static void fromText(RigidbodyType2D& v, std::string_view text);
  static void fromJson(RigidbodyType2D& v, const nlohmann::json& j, ValueContext&);
  static void copy(RigidbodyType2D& d, RigidbodyType2D s, const CopyMap&) { d = s; }
};

}  // namespace sg
