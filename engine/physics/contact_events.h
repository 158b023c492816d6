// contact_events.h — which trigger overlaps are going on, and the queue of contact callbacks.
// The physics system reports what it found in a step; this turns it into enter (once), stay
// (each later step) and exit (once), and delivers everything after the step, each callback
// through World::guard. A collider that leaves mid-delivery ends its contacts at once: it
// takes part in no further enter or stay, and every side that heard an enter hears one exit.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace sg {

class Collider2D;
class Component;

// Queued for destruction: the object is going, or the component itself is. Such a collider
// takes part in no new contact callbacks from the moment it is queued.
bool destroyPending(const Component& c);

// A solid contact that began during a step, as Box2D saw it from collider a to collider b.
struct SolidContact {
  Ref<Collider2D> a, b;
  std::uint32_t idA = 0, idB = 0;
  Vec2 normal;                 // from a towards b
  std::array<Vec2, 2> points{};
  std::array<float, 2> separations{};
  std::size_t pointCount = 0;
  Vec2 velocityOfBFromA;       // b's velocity minus a's at the first point
};

class ContactEvents {
 public:
  // One step's trigger overlaps: beginStep, overlapping() for each pair found (a pair may be
  // reported twice), endStep. Pairs not reported again are over.
  void beginStep();
  void overlapping(Collider2D& a, std::uint32_t idA, Collider2D& b, std::uint32_t idB);
  void endStep();
  // Whether the pair was already reported in this step.
  bool reportedThisStep(std::uint32_t idA, std::uint32_t idB) const {
    auto it = contacts_.find(keyOf(idA, idB));
    return it != contacts_.end() && it->second.seen == step_;
  }
  void collisionBegan(SolidContact contact);

  // The collider leaves the physics world: its overlaps end now. A dying collider's own
  // object hears no exit (it is going away); the other side does.
  void colliderLeft(const Collider2D& collider, bool dying);

  // Delivers the queue; what callbacks queue meanwhile is delivered in the same pass.
  void deliver();
  bool delivering() const { return delivering_; }

  bool overlapKnown(const Collider2D& a, const Collider2D& b) const;
  std::size_t overlapCount() const { return contacts_.size(); }
  // Forgets everything without a callback (the physics world is going).
  void clear();

 private:
  enum class Kind { Enter, Stay, Exit, Collision };
  struct Overlap {
    Ref<Collider2D> a, b;
    long seen = 0;
    bool heardA = false, heardB = false;
  };
  struct Event {
    Kind kind;
    std::uint64_t key = 0;
    Ref<Collider2D> a, b;
    bool toA = true, toB = true;
    SolidContact solid;
  };
  // A stay nobody heard when it was found (a puddle lying on the ground): not queued, only
  // noted with the place in the queue it would have had, and offered there only if a component
  // that hears stays joined an object meanwhile (added by a callback of the same pass).
  struct Unheard {
    std::size_t before = 0;  // delivered before queue_[before]
    std::uint64_t key = 0;
  };
  void offerUnheard(const Unheard& u);
  static std::uint64_t keyOf(std::uint32_t x, std::uint32_t y);
  // Keeps each collider's count of its overlaps, so that one leaving with none costs no search.
  static void counted(const Overlap& o, int by);
  std::unordered_map<std::uint64_t, Overlap>::iterator forget(std::unordered_map<std::uint64_t, Overlap>::iterator it);
  void dispatch(const Event& e);

  std::unordered_map<std::uint64_t, Overlap> contacts_;
  std::vector<Event> queue_;
  std::vector<Event> staged_;  // this step's enters and stays, queued after its exits
  std::vector<Unheard> unheardStaged_;  // before: a place in staged_
  std::vector<Unheard> unheard_;        // before: a place in queue_
  std::uint64_t listenersWhenFound_ = 0;
  long step_ = 0;
  bool delivering_ = false;
};

}  // namespace sg
