/*
 * Turns the contact callbacks an object hears into log lines, using stayed_ to tell the first stay
 * of an overlap from the later ones.
 */
#include "engine/physics/contact_probe.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(ContactProbe) {
  t.field("label", &ContactProbe::label);
  t.field("logStays", &ContactProbe::logStays);
}

void ContactProbe::say(const std::string& what, const Collider2D& other) const {
  log::info((label.empty() ? gameObject().name() : label) + ": " + what + " " + other.gameObject().name());
}

void ContactProbe::onTriggerEnter(Collider2D& other) {
  // An object that was inactive hears no exit, and an entry left over from that overlap would
  // silence the first stay of this one.
  stayed_.erase(&other);
  say("trigger enter", other);
}

void ContactProbe::onTriggerStay(Collider2D& other) {
  // The insert comes first, so the overlap is recorded even while logStays is on.
  if (!stayed_.insert(&other).second && !logStays) return;
  say("trigger stay", other);
}

void ContactProbe::onTriggerExit(Collider2D& other) {
  stayed_.erase(&other);
  say("trigger exit", other);
}

void ContactProbe::onCollisionEnter(const Collision2D& collision) { say("collision enter", collision.collider); }

}  // namespace sg
