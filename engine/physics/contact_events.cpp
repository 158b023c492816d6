/*
 * Turns the overlaps and solid contacts found in a step into ordered component callbacks. Between
 * beginStep and endStep, reported pairs are looked up in contacts_ by a key made of their ids and
 * staged as enters or stays; endStep queues exits for the pairs not seen, then the staged events.
 * Callbacks run only once deliver walks the queue, and dispatch checks enters, stays and
 * collisions again, since an earlier callback may have ended the contact. A stay without a
 * listener is noted instead of queued and reconsidered at its place.
 */
#include "engine/physics/contact_events.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"

namespace sg {

namespace {

// Every live component of the object hears it (a disabled behaviour too, so that it can
// switch itself on in response), while the object stays active and `stillOn` holds.
// `wants` passes over the components the callback would do nothing for.
template <class StillOn, class Fn, class Wants>
void sendTo(GameObject& o, std::string_view callback, const StillOn& stillOn, const Fn& fn, const Wants& wants) {
  if (!o.activeInHierarchy() || o.destroyQueued()) return;
  for (Component* c : o.getComponents<Component>()) {
    // Asked again before each component, because the previous one's callback may have ended the
    // contact or switched the object off.
    if (!stillOn() || !o.activeInHierarchy() || o.destroyQueued()) return;
    if (wants(*c)) World::guard(c, callback, [&] { fn(*c); });
  }
}

template <class StillOn, class Fn>
void sendTo(GameObject& o, std::string_view callback, const StillOn& stillOn, const Fn& fn) {
  sendTo(o, callback, stillOn, fn, [](const Component&) { return true; });
}

// Whether any component of the collider's object overrides onTriggerStay: a stay offered to
// the others would call the base's empty one, so a pair where neither side has one is passed over.
bool hearsStays(const Collider2D* c) {
  if (!c) return false;
  const auto& components = c->gameObject().components();
  return std::any_of(components.begin(), components.end(), [](const auto& p) { return p->hearsTriggerStay(); });
}

}  // namespace

bool destroyPending(const Component& c) {
  // A component queued alone is still enabled on an active object, yet no longer counts as active.
  return c.gameObject().destroyQueued() || (c.enabled() && c.gameObject().activeInHierarchy() && !c.isActiveAndEnabled());
}

// The smaller id goes in the high half, so the order of the arguments doesn't matter: 7 and 3 give
// (3 << 32) | 7 either way.
std::uint64_t ContactEvents::keyOf(std::uint32_t x, std::uint32_t y) {
  if (x > y) std::swap(x, y);
  return (static_cast<std::uint64_t>(x) << 32) | y;
}

void ContactEvents::counted(const Overlap& o, int by) {
  if (Collider2D* a = o.a.get()) a->overlaps_ += by;
  if (Collider2D* b = o.b.get()) b->overlaps_ += by;
}

// The count is lowered first, while the entry still exists; the returned iterator lets a loop
// erase as it goes.
std::unordered_map<std::uint64_t, ContactEvents::Overlap>::iterator ContactEvents::forget(
    std::unordered_map<std::uint64_t, Overlap>::iterator it) {
  counted(it->second, -1);
  return contacts_.erase(it);
}

void ContactEvents::beginStep() {
  // A new number makes the `seen` of every known overlap stale until the pair is reported again.
  ++step_;
  staged_.clear();
  unheardStaged_.clear();
}

void ContactEvents::overlapping(Collider2D& a, std::uint32_t idA, Collider2D& b, std::uint32_t idB) {
  // Side a is the one with the lower id, so heardA and heardB keep meaning the same sides from
  // step to step.
  if (idA > idB) return overlapping(b, idB, a, idA);
  std::uint64_t key = keyOf(idA, idB);
  auto [it, fresh] = contacts_.try_emplace(key);
  Overlap& o = it->second;
  if (!fresh && o.seen == step_) return;  // both were triggers and each found the other
  o.seen = step_;
  if (fresh) {
    o.a.reset(&a);
    o.b.reset(&b);
    counted(o, 1);
  }
  if (!fresh && !hearsStays(&a) && !hearsStays(&b)) {
    unheardStaged_.push_back({staged_.size(), key});
    return;
  }
  staged_.push_back({fresh ? Kind::Enter : Kind::Stay, key, o.a, o.b});
}

void ContactEvents::endStep() {
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.seen == step_) {
      ++it;
      continue;
    }
    Overlap& o = it->second;
    // A side that never got its enter gets no exit; if neither did, the overlap ends silently.
    if (o.heardA || o.heardB) queue_.push_back({Kind::Exit, it->first, o.a, o.b, o.heardA, o.heardB});
    it = forget(it);
  }
  // Places in staged_ become places in queue_, so this must run before the staged events are
  // appended. With 2 events already queued, a stay noted before staged_[3] is offered before
  // queue_[5].
  for (const Unheard& u : unheardStaged_) unheard_.push_back({queue_.size() + u.before, u.key});
  unheardStaged_.clear();
  listenersWhenFound_ = Component::stayListenersJoined();
  for (auto& e : staged_) queue_.push_back(std::move(e));
  staged_.clear();
}

void ContactEvents::collisionBegan(SolidContact contact) {
  Event e{Kind::Collision, keyOf(contact.idA, contact.idB), contact.a, contact.b};
  e.solid = std::move(contact);
  queue_.push_back(std::move(e));
}

void ContactEvents::colliderLeft(const Collider2D& collider, bool dying) {
  // forget() lowers overlaps_, so the search stops as soon as the collider's last overlap is gone.
  for (auto it = contacts_.begin(); collider.overlaps_ > 0 && it != contacts_.end();) {
    Overlap& o = it->second;
    bool isA = o.a.get() == &collider, isB = o.b.get() == &collider;
    if (!isA && !isB) {
      ++it;
      continue;
    }
    bool toA = o.heardA && !(dying && isA), toB = o.heardB && !(dying && isB);
    if (toA || toB) queue_.push_back({Kind::Exit, it->first, o.a, o.b, toA, toB});
    it = forget(it);
  }
  // Exits go out at once, unless a pass is running, which then reaches them at the end of its
  // queue.
  deliver();
}

bool ContactEvents::overlapKnown(const Collider2D& a, const Collider2D& b) const {
  if (!a.physicsId_ || !b.physicsId_) return false;
  return contacts_.contains(keyOf(a.physicsId_, b.physicsId_));
}

void ContactEvents::clear() {
  // The colliders hold their own counts, which would stay above zero if only the map were emptied.
  for (auto& [key, o] : contacts_) counted(o, -1);
  contacts_.clear();
  queue_.clear();
  staged_.clear();
  unheardStaged_.clear();
  unheard_.clear();
}

void ContactEvents::deliver() {
  if (delivering_) return;  // the pass already running picks up what was just queued
  delivering_ = true;
  // A destructor does the resetting, so the queue is emptied and delivery can start again even if
  // an exception leaves the loop.
  struct Reset {
    ContactEvents& self;
    ~Reset() {
      self.queue_.clear();
      self.unheard_.clear();
      self.delivering_ = false;
    }
  } reset{*this};
  // By index and by copy: callbacks may queue more events as we go.
  std::size_t u = 0;
  for (std::size_t i = 0;; ++i) {
    // Runs before the end check, so that stays noted behind the last event are offered too.
    for (; u < unheard_.size() && unheard_[u].before <= i; ++u) offerUnheard(unheard_[u]);
    if (i >= queue_.size()) break;
    Event e = queue_[i];
    dispatch(e);
  }
}

void ContactEvents::offerUnheard(const Unheard& u) {
  if (Component::stayListenersJoined() == listenersWhenFound_) return;  // still nobody to hear it
  auto it = contacts_.find(u.key);
  if (it == contacts_.end()) return;  // ended meanwhile
  if (!hearsStays(it->second.a.get()) && !hearsStays(it->second.b.get())) return;
  dispatch(Event{Kind::Stay, u.key, it->second.a, it->second.b});
}

void ContactEvents::dispatch(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  switch (e.kind) {
    case Kind::Enter:
    case Kind::Stay: {
      const bool enter = e.kind == Kind::Enter;
      // Ids are new at each entry into the world, so a collider that left and came back doesn't
      // match the old key.
      auto stillOn = [&] { return contacts_.contains(e.key) && !destroyPending(*a) && !destroyPending(*b); };
      const char* name = enter ? "onTriggerEnter" : "onTriggerStay";
      auto tell = [&](Collider2D& other) {
        return [&other, enter](Component& c) { enter ? c.onTriggerEnter(other) : c.onTriggerStay(other); };
      };
      auto hears = [enter](const Component& c) { return enter || c.hearsTriggerStay(); };
      if (!stillOn()) return;
      // Marked before the callbacks run: if one of them removes a collider, colliderLeft must
      // already see that this side is owed an exit.
      if (enter) contacts_.at(e.key).heardA = true;
      if (enter || hearsStays(a)) sendTo(a->gameObject(), name, stillOn, tell(*b), hears);
      if (!stillOn()) return;
      if (enter) contacts_.at(e.key).heardB = true;
      if (enter || hearsStays(b)) sendTo(b->gameObject(), name, stillOn, tell(*a), hears);
      return;
    }
    case Kind::Exit: {
      // The overlap was forgotten when the exit was queued, so there is no contact left to check.
      auto always = [] { return true; };
      if (e.toA) sendTo(a->gameObject(), "onTriggerExit", always, [b](Component& c) { c.onTriggerExit(*b); });
      if (e.toB)
        sendTo(b->gameObject(), "onTriggerExit", always, [a](Component& c) { c.onTriggerExit(*a); });
      return;
    }
    case Kind::Collision: {
      const SolidContact& s = e.solid;
      auto stillOn = [&] {
        // Solid contacts have no entry in contacts_; comparing ids tells whether both colliders
        // are still in the world under the same entry.
        return a->physicsId_ == s.idA && b->physicsId_ == s.idB && !destroyPending(*a) && !destroyPending(*b);
      };
      if (!stillOn()) return;
      // With a normal of (1, 0) and a velocity of (3, 0) from a's side, a is given (-1, 0) and (3,
      // 0), b is given (1, 0) and (-3, 0).
      auto seenFrom = [&](Collider2D& self, Collider2D& other, float sign) {
        Collision2D c{other, self, other.gameObject(), other.attachedRigidbody(), s.velocityOfBFromA * sign};
        c.pointCount = s.pointCount;
        // Box2D's normal runs from a to b; each side sees it pointing at itself.
        for (std::size_t i = 0; i < s.pointCount; ++i) c.points[i] = {s.points[i], s.normal * -sign, s.separations[i]};
        return c;
      };
      Collision2D forA = seenFrom(*a, *b, 1.0f);
      sendTo(a->gameObject(), "onCollisionEnter", stillOn, [&](Component& c) { c.onCollisionEnter(forA); });
      if (!stillOn()) return;
      // Built after a's callbacks, so b's side is told of the attached body as they left it.
      Collision2D forB = seenFrom(*b, *a, -1.0f);
      sendTo(b->gameObject(), "onCollisionEnter", stillOn, [&](Component& c) { c.onCollisionEnter(forB); });
      return;
    }
  }
}

}  // namespace sg
