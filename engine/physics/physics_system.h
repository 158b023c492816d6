// physics_system.h — owns the Box2D world and keeps it in step with the scene. Each physics
// step (after the components' fixedUpdate): bodies, fixtures and joints are made or changed
// to match their components (a moved or rescaled shape is changed in place, not rebuilt),
// transforms moved by code move their bodies, Box2D steps, moving bodies write their poses
// back, trigger overlaps are read from Box2D's own contacts of each trigger (whatever the
// body types: a trigger off a dynamic body senses through a body of its own), and then the
// contact callbacks are delivered. Marked static ground is merged into chain shapes.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <optional>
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
  void rebuildGroundChain();
  void dropGroundChain();
  // A ground tile marked to merge: its outline in the world, or nothing when it is not one.
  std::optional<std::vector<Vec2>> chainOutline(const Collider2D& c) const;

  void createBody(Rigidbody2D& rb);
  void destroyBody(Rigidbody2D& rb);
  void applyMass(Rigidbody2D& rb);
  static bool fieldsAsBuilt(const Collider2D& c);
  static bool settled(const Collider2D& c);
  void syncCollider(Collider2D& c);
  b2Body& bodyFor(Collider2D& c, Rigidbody2D* rb);
  void followBody(Collider2D& c);
  void buildFixtures(Collider2D& c, const Affine2D& objectToBody, b2Body& body);
  static void markBuilt(Collider2D& c, const Affine2D& frame);
  bool reshapeFixtures(Collider2D& c, const Affine2D& objectToBody, b2Body& body);
  void dropFixtures(Collider2D& c);
  void setAttached(Collider2D& c, Rigidbody2D* rb);
  void buildJoint(WheelJoint2D& j);
  void dropJoint(WheelJoint2D& j);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<Listener> listener_;
  b2Body* ground_ = nullptr;  // what a joint with no connected body holds on to
  // In the order they came into the world; null where one left, until the next step.
  template <class T>
  struct Members {
    std::vector<T*> items;
    std::size_t holes = 0;
    bool contains(const T& t) const { return t.physicsSlot_ < items.size() && items[t.physicsSlot_] == &t; }
    void add(T& t);
    bool remove(T& t);
    void compact();
  };
  Members<Collider2D> colliders_;
  Members<Rigidbody2D> bodies_;
  Members<WheelJoint2D> joints_;
  b2Body* chainBody_ = nullptr;  // the merged ground's chain shapes
  bool chainDirty_ = false;      // a marked collider came, went or changed
  ContactEvents events_;
  std::unordered_map<std::uint64_t, int> solidTouches_;  // fixture contacts per collider pair
  std::uint32_t nextId_ = 1;
  long steps_ = 0;
  bool attachDirty_ = true;  // a body came or went: colliders look again for theirs
  // This step changed a collider on a body that sleeps (a static tile moved by code, the
  // ground merged again): Box2D tests no contact of two sleeping bodies, so their touching
  // flag may be stale and trigger overlaps between sleepers are tested by hand.
  bool sleeperChanged_ = false;
  std::vector<Collider2D*> changed_;  // colliders this step's sync changed
  std::vector<std::size_t> triggers_;  // places in colliders_ of this step's triggers, in order
  std::vector<std::pair<int, Rigidbody2D*>> moving_;  // the write-back's bodies, kept for its room
};

}  // namespace sg
