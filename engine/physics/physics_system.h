// physics_system.h — owns the Box2D world and keeps it in step with the scene. Each physics
// step (after the components' fixedUpdate): bodies, fixtures and joints are made or changed
// to match their components, transforms moved by code move their bodies, Box2D steps, moving
// bodies write their poses back, trigger overlaps are found for every pair that has a trigger
// (whatever the body types), and then the contact callbacks are delivered.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/contact_events.h"

namespace sg {

class Collider2D;
class Component;
class Engine;
class Rigidbody2D;
class WheelJoint2D;

class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(Engine& engine);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The running engine's physics, or null when it runs without one.
  static PhysicsSystem* current();

  void fixedStep() override;
  // One step of `dt` seconds (fixedStep uses the fixed delta).
  void step(float dt);

  Vec2 gravity() const;
  void setGravity(Vec2 g);
  long stepCount() const { return steps_; }
  // Whether a trigger overlap between the two is going on (entered and not yet exited).
  bool overlapping(const Collider2D& a, const Collider2D& b) const { return events_.overlapKnown(a, b); }

  // Called by the components as they come and go.
  void colliderOn(Collider2D& c);
  void colliderOff(Collider2D& c);
  void bodyOn(Rigidbody2D& rb);
  void bodyOff(Rigidbody2D& rb);
  void jointOn(WheelJoint2D& j);
  void jointOff(WheelJoint2D& j);

 private:
  class Listener;
  void componentRemoved(Component& c);
  void beginContact(b2Contact& contact);
  void endContact(b2Contact& contact);
  void syncBodies();
  void syncColliders();
  void syncJoints();
  void writeBack();
  void findTriggerOverlaps();

  void createBody(Rigidbody2D& rb);
  void destroyBody(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);
  void syncCollider(Collider2D& c);
  void buildFixtures(Collider2D& c, const Affine2D& objectToBody, b2Body& body);
  void dropFixtures(Collider2D& c);
  void buildJoint(WheelJoint2D& j);
  void dropJoint(WheelJoint2D& j);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;  // what a joint with no connected body holds on to
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<WheelJoint2D*> joints_;
  ContactEvents events_;
  std::unordered_map<std::uint64_t, int> solidTouches_;  // fixture contacts per collider pair
  std::uint32_t nextId_ = 1;
  long steps_ = 0;
  bool attachDirty_ = true;  // a body came or went: colliders look again for theirs
};

}  // namespace sg
