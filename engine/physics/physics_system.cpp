#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/system_registry.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/ground_chain.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/physics/wheel_joint2d.h"
#include "engine/time/time.h"

namespace sg {

SG_ENGINE_SYSTEM(PhysicsSystem, 200);

namespace {

PhysicsSystem* gCurrent = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kPoseEpsilon = 1e-6f;
// Ground tiles whose corners are this close meet there (scenes round their points).
constexpr float kGroundWeld = 0.02f;

Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

Affine2D frameOf(const b2Transform& xf) { return {xf.q.c, -xf.q.s, xf.q.s, xf.q.c, xf.p.x, xf.p.y}; }

// The pose a body takes from a transform: its world origin and its world z rotation (kept
// unwrapped, so a wheel that has turned twice reads 720 degrees, not 0).
struct Pose {
  b2Vec2 position;
  float angle;
};
Pose poseOf(const Transform& t) {
  Vec3 p = t.position();
  return {{p.x, p.y}, t.eulerAngles().z * kDegToRad};
}
bool samePose(const b2Body& body, const Pose& pose) {
  b2Vec2 d = body.GetPosition() - pose.position;
  return std::fabs(d.x) <= kPoseEpsilon && std::fabs(d.y) <= kPoseEpsilon &&
         std::fabs(body.GetAngle() - pose.angle) <= kPoseEpsilon;
}

bool nearlyEqual(const Affine2D& x, const Affine2D& y) {
  const float e = 1e-5f;
  return std::fabs(x.a - y.a) <= e && std::fabs(x.b - y.b) <= e && std::fabs(x.c - y.c) <= e &&
         std::fabs(x.d - y.d) <= e && std::fabs(x.tx - y.tx) <= e && std::fabs(x.ty - y.ty) <= e;
}

std::string where(const Component& c) { return c.typeName() + " on " + c.gameObject().path(); }

b2BodyType toBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
  }
  return b2_dynamicBody;
}

int depthOf(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

std::uint64_t pairKey(std::uint32_t x, std::uint32_t y) {
  if (x > y) std::swap(x, y);
  return (static_cast<std::uint64_t>(x) << 32) | y;
}

// The body a joint or collider can use: an enabled Rigidbody2D of the object, in the world.
Rigidbody2D* bodyOnObject(GameObject& o) {
  for (Rigidbody2D* rb : o.getComponents<Rigidbody2D>())
    if (rb->enabled()) return rb;
  return nullptr;
}

}  // namespace

// Box2D's callbacks. Sensor contacts are kept (they are how triggers find what they touch),
// but their begin and end are not solid contacts: trigger overlaps are read after the step.
class PhysicsSystem::Listener : public b2ContactListener {
 public:
  explicit Listener(PhysicsSystem& system) : system_(system) {}
  void BeginContact(b2Contact* contact) override {
    if (!isSensorContact(*contact)) system_.beginContact(*contact);
  }
  void EndContact(b2Contact* contact) override {
    if (!isSensorContact(*contact)) system_.endContact(*contact);
  }

 private:
  static bool isSensorContact(b2Contact& c) { return c.GetFixtureA()->IsSensor() || c.GetFixtureB()->IsSensor(); }
  PhysicsSystem& system_;
};

template <class T>
void PhysicsSystem::Members<T>::add(T& t) {
  t.physicsSlot_ = items.size();
  items.push_back(&t);
}

template <class T>
bool PhysicsSystem::Members<T>::remove(T& t) {
  if (!contains(t)) return false;
  items[t.physicsSlot_] = nullptr;
  t.physicsSlot_ = static_cast<std::size_t>(-1);
  ++holes;
  return true;
}

template <class T>
void PhysicsSystem::Members<T>::compact() {
  if (!holes) return;
  std::erase(items, nullptr);
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->physicsSlot_ = i;
  holes = 0;
}

PhysicsSystem* PhysicsSystem::current() { return gCurrent; }

PhysicsSystem::PhysicsSystem(Engine& engine) {
  if (gCurrent) throw std::logic_error("only one physics system may run at a time");
  world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
  listener_ = std::make_unique<Listener>(*this);
  world_->SetContactListener(listener_.get());
  b2BodyDef groundDef;
  ground_ = world_->CreateBody(&groundDef);
  gCurrent = this;

  engine.world().onComponentRemoved([](Component& c) {
    if (PhysicsSystem* p = PhysicsSystem::current()) p->componentRemoved(c);
  });
  // A system added to a running world takes in what is already awake.
  engine.world().forEachComponent([this](Component& c) {
    if (!c.isActiveAndEnabled()) return;
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) bodyOn(*rb);
    else if (auto* col = dynamic_cast<Collider2D*>(&c)) colliderOn(*col);
    else if (auto* j = dynamic_cast<WheelJoint2D*>(&c)) jointOn(*j);
  });
}

PhysicsSystem::~PhysicsSystem() {
  events_.clear();
  for (Collider2D* c : colliders_.items) {
    if (!c) continue;
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->senses_ = c->inChain_ = false;
    c->attached_ = nullptr;
    c->physicsId_ = 0;
    c->needsBuild_ = true;
  }
  for (Rigidbody2D* rb : bodies_.items)
    if (rb) {
      rb->body_ = nullptr;
      rb->riders_.clear();
    }
  for (WheelJoint2D* j : joints_.items)
    if (j) j->joint_ = nullptr;
  world_->SetContactListener(nullptr);
  world_.reset();
  if (gCurrent == this) gCurrent = nullptr;
}

Vec2 PhysicsSystem::gravity() const {
  b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsSystem::setGravity(Vec2 g) { world_->SetGravity({g.x, g.y}); }

void PhysicsSystem::fixedStep() { step(static_cast<float>(Time::kFixedDelta)); }

void PhysicsSystem::step(float dt) {
  ++steps_;
  colliders_.compact();
  bodies_.compact();
  joints_.compact();
  syncBodies();
  syncColliders();
  for (Rigidbody2D* rb : bodies_.items)
    if (rb->body_ && rb->massDirty_) applyMass(*rb);
  syncJoints();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  writeBack();
  findTriggerOverlaps();
  events_.deliver();
}

// ---- components coming and going ----

void PhysicsSystem::colliderOn(Collider2D& c) {
  if (c.physicsId_) return;
  c.physicsId_ = nextId_++;
  c.needsBuild_ = true;
  colliders_.add(c);
}

void PhysicsSystem::colliderOff(Collider2D& c) {
  if (!c.physicsId_) return;
  const bool isDying = destroyPending(c);
  if (c.inChain_) dropGroundChain();  // the others are merged again at the next step
  dropFixtures(c);
  if (c.ownBody_) world_->DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  c.senses_ = false;
  setAttached(c, nullptr);
  colliders_.remove(c);
  c.physicsId_ = 0;  // after the fixtures: Box2D's end-of-contact calls still name it
  events_.colliderLeft(c, isDying);
}

void PhysicsSystem::bodyOn(Rigidbody2D& rb) {
  if (bodies_.contains(rb)) return;
  bodies_.add(rb);
  attachDirty_ = true;
}

void PhysicsSystem::bodyOff(Rigidbody2D& rb) {
  if (!bodies_.contains(rb)) return;
  destroyBody(rb);
  bodies_.remove(rb);
  attachDirty_ = true;
}

void PhysicsSystem::jointOn(WheelJoint2D& j) {
  if (!joints_.contains(j)) joints_.add(j);
}

void PhysicsSystem::jointOff(WheelJoint2D& j) {
  dropJoint(j);
  joints_.remove(j);
}

void PhysicsSystem::componentRemoved(Component& c) {
  if (auto* col = dynamic_cast<Collider2D*>(&c)) colliderOff(*col);
  else if (auto* rb = dynamic_cast<Rigidbody2D*>(&c)) bodyOff(*rb);
  else if (auto* j = dynamic_cast<WheelJoint2D*>(&c)) jointOff(*j);
}

// ---- bodies ----

void PhysicsSystem::createBody(Rigidbody2D& rb) {
  Pose pose = poseOf(rb.transform());
  b2BodyDef def;
  def.type = toBox2D(rb.bodyType);
  def.position = pose.position;
  def.angle = pose.angle;
  def.linearVelocity = {rb.velocity.x, rb.velocity.y};
  def.angularVelocity = rb.angularVelocity * kDegToRad;
  def.gravityScale = rb.gravityScale;
  def.linearDamping = std::max(0.0f, rb.linearDrag);
  def.angularDamping = std::max(0.0f, rb.angularDrag);
  def.fixedRotation = rb.freezeRotation;
  rb.body_ = world_->CreateBody(&def);
  rb.builtType_ = rb.bodyType;
  rb.builtGravityScale_ = rb.gravityScale;
  rb.builtLinearDrag_ = rb.linearDrag;
  rb.builtAngularDrag_ = rb.angularDrag;
  rb.builtFreezeRotation_ = rb.freezeRotation;
  rb.writtenVelocity_ = rb.velocity;
  rb.writtenAngularVelocity_ = rb.angularVelocity;
  rb.syncedPose_ = rb.transform().poseVersion();
  rb.massDirty_ = true;
  rb.wroteAsleep_ = false;
  attachDirty_ = true;
}

void PhysicsSystem::destroyBody(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Its joints, from Box2D's own list of them.
  std::vector<WheelJoint2D*> joined;
  for (b2JointEdge* e = rb.body_->GetJointList(); e; e = e->next)
    if (auto* j = reinterpret_cast<WheelJoint2D*>(e->joint->GetUserData().pointer)) joined.push_back(j);
  for (WheelJoint2D* j : joined) dropJoint(*j);
  // Its colliders stay in the world: the next step puts them on another body or their own.
  for (Collider2D* c : std::vector<Collider2D*>(rb.riders_)) {
    dropFixtures(*c);
    setAttached(*c, nullptr);
    c->needsBuild_ = true;
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void PhysicsSystem::syncBodies() {
  for (Rigidbody2D* rb : bodies_.items) {
    if (!rb->body_) {
      createBody(*rb);
    } else {
      b2Body& b = *rb->body_;
      if (rb->bodyType != rb->builtType_) {
        b.SetType(toBox2D(rb->bodyType));
        rb->builtType_ = rb->bodyType;
        rb->massDirty_ = true;
      }
      if (rb->gravityScale != rb->builtGravityScale_) b.SetGravityScale(rb->builtGravityScale_ = rb->gravityScale);
      if (rb->linearDrag != rb->builtLinearDrag_) b.SetLinearDamping(std::max(0.0f, rb->builtLinearDrag_ = rb->linearDrag));
      if (rb->angularDrag != rb->builtAngularDrag_)
        b.SetAngularDamping(std::max(0.0f, rb->builtAngularDrag_ = rb->angularDrag));
      if (rb->freezeRotation != rb->builtFreezeRotation_) {
        b.SetFixedRotation(rb->builtFreezeRotation_ = rb->freezeRotation);
        rb->massDirty_ = true;
      }
      if (rb->mass != rb->builtMass_) rb->massDirty_ = true;
      // Moved by code since the last step: the body goes where the transform now is.
      if (unsigned v = rb->transform().poseVersion(); v != rb->syncedPose_) {
        rb->syncedPose_ = v;
        Pose pose = poseOf(rb->transform());
        if (!samePose(b, pose)) {
          b.SetTransform(pose.position, pose.angle);
          b.SetAwake(true);
        }
      }
      if (rb->velocity != rb->writtenVelocity_) {
        b.SetLinearVelocity({rb->velocity.x, rb->velocity.y});
        rb->writtenVelocity_ = rb->velocity;
      }
      if (rb->angularVelocity != rb->writtenAngularVelocity_) {
        b.SetAngularVelocity(rb->angularVelocity * kDegToRad);
        rb->writtenAngularVelocity_ = rb->angularVelocity;
      }
    }
    b2Body& b = *rb->body_;
    if (rb->pendingImpulse_ != Vec2{}) b.ApplyLinearImpulseToCenter({rb->pendingImpulse_.x, rb->pendingImpulse_.y}, true);
    if (rb->pendingForce_ != Vec2{}) b.ApplyForceToCenter({rb->pendingForce_.x, rb->pendingForce_.y}, true);
    rb->pendingImpulse_ = rb->pendingForce_ = {};
  }
}

void PhysicsSystem::applyMass(Rigidbody2D& rb) {
  b2Body& b = *rb.body_;
  rb.massDirty_ = false;
  rb.builtMass_ = rb.mass;
  b.ResetMassData();
  if (b.GetType() != b2_dynamicBody) return;
  float mass = rb.mass;
  if (!(mass > 0) || !std::isfinite(mass)) {
    log::error(where(rb) + ": mass " + formatNumber(mass) + " must be above zero; it weighs 1 until that is fixed");
    mass = 1;
  }
  // The colliders give the shape of the mass (centre, inertia); the field gives its amount.
  b2MassData md;
  b.GetMassData(&md);
  if (md.mass > 0) md.I *= mass / md.mass;
  md.mass = mass;
  b.SetMassData(&md);
}

void PhysicsSystem::writeBack() {
  // Parents first, so that a child's world pose is set against its parent's new one.
  // A body that slept through the step (crates far down the course) has not moved, and its
  // velocities were written as the zeros it fell asleep with: nothing of it to write.
  std::vector<std::pair<int, Rigidbody2D*>>& moving = moving_;
  moving.clear();
  for (Rigidbody2D* rb : bodies_.items) {
    if (!rb->body_ || rb->body_->GetType() == b2_staticBody) continue;
    const bool asleep = !rb->body_->IsAwake();
    if (asleep && rb->wroteAsleep_) continue;
    rb->wroteAsleep_ = asleep;
    moving.emplace_back(depthOf(rb->transform()), rb);
  }
  std::stable_sort(moving.begin(), moving.end(), [](auto& x, auto& y) { return x.first < y.first; });
  for (auto& [depth, rb] : moving) {
    b2Body& b = *rb->body_;
    b2Vec2 v = b.GetLinearVelocity();
    rb->velocity = rb->writtenVelocity_ = {v.x, v.y};
    rb->angularVelocity = rb->writtenAngularVelocity_ = b.GetAngularVelocity() / kDegToRad;
    Transform& t = rb->transform();
    if (!samePose(b, poseOf(t))) {
      Vec3 p = t.position(), e = t.eulerAngles();
      t.setPosition({b.GetPosition().x, b.GetPosition().y, p.z});
      t.setEulerAngles({e.x, e.y, b.GetAngle() / kDegToRad});
    }
    rb->syncedPose_ = t.poseVersion();
  }
  // Colliders riding on those bodies moved with them; that is no code move.
  for (auto& [depth, rb] : moving)
    for (Collider2D* c : rb->riders_) c->syncedPose_ = c->transform().poseVersion();
}

// ---- colliders ----

void PhysicsSystem::syncColliders() {
  changed_.clear();
  sleeperChanged_ = false;
  triggers_.clear();
  // By index: the list is compacted only at the start of a step.
  for (std::size_t i = 0; i < colliders_.items.size(); ++i) {
    Collider2D* c = colliders_.items[i];
    if (!c) continue;
    // Most of a long course is ground and coins left as they were: looked at here, not synced.
    if (attachDirty_ || !settled(*c)) syncCollider(*c);
    if (c->isTrigger) triggers_.push_back(i);
  }
  attachDirty_ = false;
  if (chainDirty_) {
    rebuildGroundChain();
    sleeperChanged_ = true;
  }
  for (Collider2D* c : changed_)
    for (b2Fixture* f : c->fixtures_)
      if (!f->GetBody()->IsAwake()) sleeperChanged_ = true;
}

void PhysicsSystem::setAttached(Collider2D& c, Rigidbody2D* rb) {
  if (c.attached_ == rb) return;
  if (c.attached_) std::erase(c.attached_->riders_, &c);
  c.attached_ = rb;
  if (rb) rb->riders_.push_back(&c);
}

std::optional<std::vector<Vec2>> PhysicsSystem::chainOutline(const Collider2D& c) const {
  if (!c.groundChain || c.isTrigger || c.attached_) return std::nullopt;
  return c.outlineIn(c.transform().localToWorld());
}

// The body a collider's fixtures go on: its rigid body's, or one of its own (static, or a
// sensing body for a trigger that is not on a dynamic body).
b2Body& PhysicsSystem::bodyFor(Collider2D& c, Rigidbody2D* rb) {
  const bool senses = c.isTrigger && !(rb && rb->body_->GetType() == b2_dynamicBody);
  if (!senses && rb) {
    if (c.ownBody_) world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
    c.senses_ = false;
    return *rb->body_;
  }
  Pose pose = rb ? Pose{rb->body_->GetPosition(), rb->body_->GetAngle()} : poseOf(c.transform());
  if (c.ownBody_ && c.senses_ != senses) {
    world_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  }
  if (!c.ownBody_) {
    b2BodyDef def;
    def.type = senses ? b2_dynamicBody : b2_staticBody;
    def.position = pose.position;
    def.angle = pose.angle;
    def.gravityScale = 0;
    def.userData.pointer = senses ? reinterpret_cast<std::uintptr_t>(&c) : 0;
    c.ownBody_ = world_->CreateBody(&def);
    c.senses_ = senses;
  } else if (!samePose(*c.ownBody_, pose)) {
    c.ownBody_->SetTransform(pose.position, pose.angle);
    if (senses) c.ownBody_->SetAwake(true);  // awake, Box2D tests its contacts in this step
  }
  return *c.ownBody_;
}

// A trigger's sensing body on a kinematic or static body goes where that body goes, with its
// velocity, so that the step moves both alike.
void PhysicsSystem::followBody(Collider2D& c) {
  b2Body& from = *c.attached_->body_;
  b2Body& own = *c.ownBody_;
  if (own.GetPosition() != from.GetPosition() || own.GetAngle() != from.GetAngle()) {
    own.SetTransform(from.GetPosition(), from.GetAngle());
    own.SetAwake(true);
  }
  own.SetLinearVelocity(from.GetLinearVelocity());
  own.SetAngularVelocity(from.GetAngularVelocity());
}

// Its fields as its fixtures were built from them.
bool PhysicsSystem::fieldsAsBuilt(const Collider2D& c) {
  return c.offset == c.builtOffset_ && c.isTrigger == c.builtTrigger_ && c.friction == c.builtFriction_ &&
         c.bounciness == c.builtBounciness_ && !c.shapeFieldsChanged();
}

// Nothing to do for it this step: built, not moved, its fields as built, and no body to follow.
bool PhysicsSystem::settled(const Collider2D& c) {
  return !c.needsBuild_ && !(c.senses_ && c.attached_) && c.transform().poseVersion() == c.syncedPose_ &&
         fieldsAsBuilt(c);
}

void PhysicsSystem::syncCollider(Collider2D& c) {
  const unsigned version = c.transform().poseVersion();
  const bool fieldsChanged = !fieldsAsBuilt(c);
  if (c.senses_ && c.attached_ && c.attached_->body_) followBody(c);
  if (!attachDirty_ && !c.needsBuild_ && !fieldsChanged && version == c.syncedPose_) return;
  c.syncedPose_ = version;
  changed_.push_back(&c);

  Rigidbody2D* rb = c.attachedRigidbody();
  if (rb && !rb->body_) rb = nullptr;
  const bool wantsSense = c.isTrigger && !(rb && rb->body_->GetType() == b2_dynamicBody);
  bool rebuild = c.needsBuild_ || fieldsChanged || rb != c.attached_ || (c.ownBody_ && c.senses_ != wantsSense) ||
                 (!rb && !c.ownBody_ && !c.inChain_);
  if (rebuild) dropFixtures(c);
  setAttached(c, rb);

  // Marked ground is merged with the rest of it once every collider has been looked at.
  const bool chained = chainOutline(c).has_value();
  if (chained || c.inChain_) {
    const Affine2D world = c.transform().localToWorld();
    if (chained && c.inChain_ && !rebuild && nearlyEqual(world, c.builtFrame_)) return;  // as merged
    chainDirty_ = true;
    if (chained) {
      dropFixtures(c);
      if (c.ownBody_) world_->DestroyBody(c.ownBody_);
      c.ownBody_ = nullptr;
      markBuilt(c, world);
      return;
    }
    c.inChain_ = false;
    rebuild = true;
  }

  b2Body& body = bodyFor(c, rb);
  // Scale, and a place on the body other than its origin, live in the fixtures' shape.
  Affine2D objectToBody = frameOf(body.GetTransform()).inverse() * c.transform().localToWorld();
  if (!rebuild && !nearlyEqual(objectToBody, c.builtFrame_) && !reshapeFixtures(c, objectToBody, body)) {
    dropFixtures(c);
    rebuild = true;
  }
  if (rebuild) buildFixtures(c, objectToBody, body);
}

// A shape that keeps its pieces (a circle scaled by an animation, a box moved on its body)
// is changed in place: Box2D keeps its contacts and its broad-phase entries.
bool PhysicsSystem::reshapeFixtures(Collider2D& c, const Affine2D& objectToBody, b2Body& body) {
  ColliderShape shape = c.shapeIn(objectToBody);
  std::size_t i = 0;
  std::vector<std::pair<b2Fixture*, const std::vector<Vec2>*>> polygons;
  std::vector<std::pair<b2Fixture*, const ShapeCircle*>> circles;
  for (const auto& poly : shape.polygons) {
    if (!shape::fitsBox2DPolygon(poly)) return false;
    if (i >= c.fixtures_.size() || c.fixtures_[i]->GetType() != b2Shape::e_polygon) return false;
    polygons.emplace_back(c.fixtures_[i++], &poly);
  }
  for (const auto& circle : shape.circles) {
    if (!shape::fitsBox2DCircle(circle)) return false;
    if (i >= c.fixtures_.size() || c.fixtures_[i]->GetType() != b2Shape::e_circle) return false;
    circles.emplace_back(c.fixtures_[i++], &circle);
  }
  if (i != c.fixtures_.size() || i == 0) return false;
  for (auto& [f, poly] : polygons) {
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t k = 0; k < poly->size(); ++k) v[k] = {(*poly)[k].x, (*poly)[k].y};
    static_cast<b2PolygonShape*>(f->GetShape())->Set(v, static_cast<int32>(poly->size()));
  }
  for (auto& [f, circle] : circles) {
    auto* cs = static_cast<b2CircleShape*>(f->GetShape());
    cs->m_p = {circle->center.x, circle->center.y};
    cs->m_radius = circle->radius;
  }
  c.builtFrame_ = objectToBody;
  // Box2D's boxes around the fixtures follow the new shape; the pose stays. What rests on the
  // shape wakes up to feel it (as it would on a rebuilt one).
  body.SetTransform(body.GetPosition(), body.GetAngle());
  if (c.senses_) body.SetAwake(true);
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
    if (colliderOf(e->contact->GetFixtureA()) == &c || colliderOf(e->contact->GetFixtureB()) == &c) e->other->SetAwake(true);
  if (c.attached_ && !c.senses_) c.attached_->massDirty_ = true;
  return true;
}

// What the collider's fixtures (or its share of a merged ground) were made from, so the next
// sync can tell a real change from none.
void PhysicsSystem::markBuilt(Collider2D& c, const Affine2D& frame) {
  c.needsBuild_ = false;
  c.builtFrame_ = frame;
  c.builtOffset_ = c.offset;
  c.builtTrigger_ = c.isTrigger;
  c.builtFriction_ = c.friction;
  c.builtBounciness_ = c.bounciness;
  c.rememberShapeFields();
}

void PhysicsSystem::buildFixtures(Collider2D& c, const Affine2D& objectToBody, b2Body& body) {
  const bool fieldsChanged = c.needsBuild_ || c.offset != c.builtOffset_ || c.shapeFieldsChanged();
  markBuilt(c, objectToBody);
  if (c.attached_ && !c.senses_) c.attached_->massDirty_ = true;

  if (std::string problem = c.shapeProblem(); !problem.empty()) {
    // Said once per bad value, not at every move of the object.
    if (fieldsChanged) log::error(where(c) + ": " + problem + "; it touches nothing until that is fixed");
    return;
  }
  b2FixtureDef def;
  def.isSensor = c.isTrigger;
  def.friction = std::max(0.0f, c.friction);
  def.restitution = std::max(0.0f, c.bounciness);
  def.density = c.senses_ ? 0 : 1;  // a sensing body weighs nothing of its shape
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
  // Pieces flattened to nothing (an object scaled to zero) have no fixture until they grow.
  ColliderShape shape = c.shapeIn(objectToBody);
  for (const auto& poly : shape.polygons) {
    if (!shape::fitsBox2DPolygon(poly)) continue;
    b2Vec2 v[b2_maxPolygonVertices];
    for (std::size_t i = 0; i < poly.size(); ++i) v[i] = {poly[i].x, poly[i].y};
    b2PolygonShape ps;
    ps.Set(v, static_cast<int32>(poly.size()));
    def.shape = &ps;
    c.fixtures_.push_back(body.CreateFixture(&def));
  }
  for (const auto& circle : shape.circles) {
    if (!shape::fitsBox2DCircle(circle)) continue;
    b2CircleShape cs;
    cs.m_p = {circle.center.x, circle.center.y};
    cs.m_radius = circle.radius;
    def.shape = &cs;
    c.fixtures_.push_back(body.CreateFixture(&def));
  }
}

// ---- ground chains ----

void PhysicsSystem::dropGroundChain() {
  if (chainBody_) world_->DestroyBody(chainBody_);  // Box2D ends its contacts, naming their colliders
  chainBody_ = nullptr;
  chainDirty_ = true;
}

void PhysicsSystem::rebuildGroundChain() {
  chainDirty_ = false;
  if (chainBody_) world_->DestroyBody(chainBody_);
  chainBody_ = nullptr;
  std::vector<Collider2D*> members;
  std::vector<std::vector<Vec2>> outlines;
  for (Collider2D* c : colliders_.items) {
    if (!c) continue;
    std::optional<std::vector<Vec2>> outline = chainOutline(*c);
    if (!outline) continue;
    members.push_back(c);
    outlines.push_back(std::move(*outline));
  }
  for (Collider2D* c : members) c->inChain_ = true;
  if (members.empty()) return;
  std::vector<ground::Loop> loops = ground::mergeOutlines(outlines, kGroundWeld);
  if (loops.empty()) {
    // Tiles that do not join edge to edge: each keeps an outline of its own, anticlockwise
    // (a chain is solid on its left).
    for (std::size_t i = 0; i < outlines.size(); ++i) {
      loops.push_back({outlines[i], i});
      if (shape::signedArea2(outlines[i]) < 0) std::reverse(loops.back().points.begin(), loops.back().points.end());
    }
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  chainBody_ = world_->CreateBody(&def);
  for (const ground::Loop& loop : loops) {
    std::vector<b2Vec2> v;
    for (Vec2 p : loop.points) {
      b2Vec2 q{p.x, p.y};
      if (v.empty() || b2DistanceSquared(v.back(), q) > b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    while (v.size() > 1 && b2DistanceSquared(v.front(), v.back()) <= b2_linearSlop * b2_linearSlop) v.pop_back();
    if (v.size() < 3) continue;
    b2ChainShape chain;
    chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
    const Collider2D& owner = *members.at(loop.owner);
    b2FixtureDef fd;
    fd.shape = &chain;
    fd.friction = std::max(0.0f, owner.friction);
    fd.restitution = std::max(0.0f, owner.bounciness);
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(&owner);
    chainBody_->CreateFixture(&fd);
  }
}

void PhysicsSystem::dropFixtures(Collider2D& c) {
  if (c.fixtures_.empty()) return;
  for (b2Fixture* f : c.fixtures_) f->GetBody()->DestroyFixture(f);
  c.fixtures_.clear();
  if (c.attached_) c.attached_->massDirty_ = true;
}

// ---- joints ----

void PhysicsSystem::syncJoints() {
  for (WheelJoint2D* j : joints_.items) {
    Rigidbody2D* other = j->connectedBody.get();
    if (j->joint_ && (other != j->builtConnected_ || j->anchor != j->builtAnchor_ ||
                      j->connectedAnchor != j->builtConnectedAnchor_ ||
                      j->enableCollision != j->builtEnableCollision_ || j->suspension != j->builtSuspension_))
      dropJoint(*j);
    if (!j->joint_) buildJoint(*j);
    if (!j->joint_) continue;
    b2WheelJoint& w = *j->joint_;
    // Motor changes made by code at run time take effect here.
    if (w.IsMotorEnabled() != j->useMotor) {
      w.EnableMotor(j->useMotor);
      w.GetBodyA()->SetAwake(true);
      w.GetBodyB()->SetAwake(true);
    }
    w.SetMotorSpeed(j->motor.motorSpeed * kDegToRad);  // wakes the bodies when it changes
    if (w.GetMaxMotorTorque() != j->motor.maxMotorTorque) w.SetMaxMotorTorque(std::max(0.0f, j->motor.maxMotorTorque));
  }
}

void PhysicsSystem::buildJoint(WheelJoint2D& j) {
  auto report = [&](const std::string& problem) {
    if (!j.reported_) log::error(where(j) + ": " + problem + "; the wheel is not joined until that is fixed");
    j.reported_ = true;
  };
  // The car's body: on the joint's object or the nearest ancestor that has one, so that a car
  // can carry one joint object per wheel.
  Rigidbody2D* self = nullptr;
  for (Transform* t = &j.transform(); t && !self; t = t->parent()) self = bodyOnObject(t->gameObject());
  if (!self || !self->body_) return report("needs an enabled Rigidbody2D on its object or an ancestor");
  Rigidbody2D* other = j.connectedBody.get();
  // A wheel that was destroyed leaves the car without it, not pinned to the world.
  if (!other && j.builtConnected_) return report("its connectedBody was destroyed");
  if (other == self) return report("connectedBody is its own Rigidbody2D");
  if (other && !other->body_) return report("connectedBody " + other->gameObject().path() + " is not in the physics world (disabled or inactive)");
  b2Body* a = self->body_;
  b2Body* b = other ? other->body_ : ground_;

  b2WheelJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.collideConnected = j.enableCollision;
  // Anchors are in the objects' local spaces (scaled with them); bodies have no scale.
  Affine2D aObject = frameOf(a->GetTransform()).inverse() * j.transform().localToWorld();
  Vec2 localA = aObject.apply(j.anchor);
  def.localAnchorA = {localA.x, localA.y};
  b2Vec2 worldAnchor = a->GetWorldPoint(def.localAnchorA);
  Affine2D bObject = other ? frameOf(b->GetTransform()).inverse() * other->transform().localToWorld() : Affine2D{};
  if (j.autoConfigureConnectedAnchor) {
    def.localAnchorB = b->GetLocalPoint(worldAnchor);
    j.connectedAnchor = bObject.inverse().apply({def.localAnchorB.x, def.localAnchorB.y});
  } else {
    Vec2 localB = bObject.apply(j.connectedAnchor);
    def.localAnchorB = {localB.x, localB.y};
  }
  float axis = j.suspension.angle * kDegToRad;
  def.localAxisA = a->GetLocalVector({std::cos(axis), std::sin(axis)});
  if (j.suspension.frequency > 0) {
    b2LinearStiffness(def.stiffness, def.damping, j.suspension.frequency, std::max(0.0f, j.suspension.dampingRatio), a, b);
  } else {
    // No spring: the wheel may not travel along the axis at all.
    def.enableLimit = true;
    def.lowerTranslation = def.upperTranslation = 0;
  }
  def.enableMotor = j.useMotor;
  def.motorSpeed = j.motor.motorSpeed * kDegToRad;
  def.maxMotorTorque = std::max(0.0f, j.motor.maxMotorTorque);
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&j);
  j.joint_ = static_cast<b2WheelJoint*>(world_->CreateJoint(&def));
  j.reported_ = false;
  j.builtConnected_ = other;
  j.builtAnchor_ = j.anchor;
  j.builtConnectedAnchor_ = j.connectedAnchor;
  j.builtEnableCollision_ = j.enableCollision;
  j.builtSuspension_ = j.suspension;
}

void PhysicsSystem::dropJoint(WheelJoint2D& j) {
  if (!j.joint_) return;
  world_->DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

// ---- contacts ----

void PhysicsSystem::beginContact(b2Contact& contact) {
  Collider2D* a = colliderOf(contact.GetFixtureA());
  Collider2D* b = colliderOf(contact.GetFixtureB());
  if (!a || !b || !a->physicsId_ || !b->physicsId_) return;
  // Colliders cut into pieces touch through several fixtures: one enter for the pair.
  if (solidTouches_[pairKey(a->physicsId_, b->physicsId_)]++ > 0) return;
  SolidContact s;
  s.a.reset(a);
  s.b.reset(b);
  s.idA = a->physicsId_;
  s.idB = b->physicsId_;
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  s.normal = {wm.normal.x, wm.normal.y};
  s.pointCount = static_cast<std::size_t>(std::clamp(contact.GetManifold()->pointCount, 0, 2));
  for (std::size_t i = 0; i < s.pointCount; ++i) {
    s.points[i] = {wm.points[i].x, wm.points[i].y};
    s.separations[i] = wm.separations[i];
  }
  b2Body* ba = contact.GetFixtureA()->GetBody();
  b2Body* bb = contact.GetFixtureB()->GetBody();
  b2Vec2 at = s.pointCount ? wm.points[0] : 0.5f * (ba->GetWorldCenter() + bb->GetWorldCenter());
  b2Vec2 rel = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
  s.velocityOfBFromA = {rel.x, rel.y};
  events_.collisionBegan(std::move(s));
}

void PhysicsSystem::endContact(b2Contact& contact) {
  Collider2D* a = colliderOf(contact.GetFixtureA());
  Collider2D* b = colliderOf(contact.GetFixtureB());
  if (!a || !b) return;
  auto it = solidTouches_.find(pairKey(a->physicsId_, b->physicsId_));
  if (it != solidTouches_.end() && --it->second <= 0) solidTouches_.erase(it);
}

// Each trigger's pairs come from Box2D's contacts of its fixtures (made wherever the boxes
// around two fixtures meet), tested for a real overlap as the bodies stand after the step.
void PhysicsSystem::findTriggerOverlaps() {
  struct Found {
    b2Fixture* fixture;
    int32 child;
    std::uint32_t id;
    bool trusted;  // touching, as Box2D tested it in this step
  };
  std::vector<Found> found;
  // Where a fixture's shape is now: a sensing body on a kinematic or static body is where it is.
  auto frameOfFixture = [](b2Fixture* f) -> const b2Transform& {
    Collider2D* c = colliderOf(f);
    if (c && c->senses_ && c->attached_ && c->attached_->body_) return c->attached_->body_->GetTransform();
    return f->GetBody()->GetTransform();
  };
  // A body the step did not move: static, or a sensing body standing still. Box2D tested the
  // contacts of an awake sensing body with such bodies in this step as they stand, so its
  // answer holds. (A sensing body that stands long enough falls asleep; any move wakes it.)
  auto unmoved = [](b2Body* b) {
    return b->GetType() == b2_staticBody || (b->GetUserData().pointer && b->GetLinearVelocity() == b2Vec2_zero &&
                                             b->GetAngularVelocity() == 0);
  };
  // Parts of one thing never touch: colliders on one body, or static colliders of which one
  // sits on the other's object or under it.
  auto canTouch = [](const Collider2D& c, const Collider2D& d) {
    if (destroyPending(d)) return false;
    if (c.attached_ || d.attached_) return c.attached_ != d.attached_;
    return !c.transform().isChildOf(d.transform()) && !d.transform().isChildOf(c.transform());
  };
  events_.beginStep();
  // A trigger whose bodies touch nothing (a coin far down the course) has nothing to test.
  auto inContact = [](const Collider2D& c) {
    for (b2Fixture* f : c.fixtures_)
      if (f->GetBody()->GetContactList()) return true;
    return false;
  };
  for (std::size_t at : triggers_) {
    Collider2D* c = at < colliders_.items.size() ? colliders_.items[at] : nullptr;
    if (!c || !c->isTrigger || !inContact(*c) || destroyPending(*c)) continue;
    for (b2Fixture* f : c->fixtures_) {
      found.clear();
      const bool standing = f->GetBody()->IsAwake() && unmoved(f->GetBody());
      for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        const bool isA = k->GetFixtureA() == f;
        if (!isA && k->GetFixtureB() != f) continue;
        // Box2D's own answer where it holds, so most pairs that do not touch cost nothing more:
        // a pair it tested this step as they stand, or two sleepers that nothing has moved
        // since it last tested them (coins far down the course beside a ramp).
        const bool trusted = (standing && unmoved(e->other)) ||
                             (!sleeperChanged_ && !f->GetBody()->IsAwake() && !e->other->IsAwake());
        if (trusted && !k->IsTouching()) continue;
        if (isA) found.push_back({k->GetFixtureB(), k->GetChildIndexB(), 0, trusted});
        else found.push_back({k->GetFixtureA(), k->GetChildIndexA(), 0, trusted});
      }
      // In the order the colliders came into the world, so that a run repeats exactly.
      for (Found& g : found) g.id = colliderOf(g.fixture)->physicsId_;
      if (found.size() > 1)
        std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.id < y.id; });
      const b2Transform& at = frameOfFixture(f);
      for (const Found& g : found) {
        Collider2D* d = colliderOf(g.fixture);
        if (!d || d == c || !d->physicsId_ || !canTouch(*c, *d)) continue;
        if (!g.trusted) {
          if (events_.reportedThisStep(c->physicsId_, d->physicsId_)) continue;  // by another fixture
          if (!b2TestOverlap(f->GetShape(), 0, g.fixture->GetShape(), g.child, at, frameOfFixture(g.fixture))) continue;
        }
        events_.overlapping(*c, c->physicsId_, *d, d->physicsId_);
      }
    }
  }
  events_.endStep();
}

}  // namespace sg
