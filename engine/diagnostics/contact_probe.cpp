/*
 * Logs the trigger and collision callbacks its object receives, under the label or else the
 * object's name. A set of colliders already reported limits stay messages to one per contact, and
 * enter and exit both reset it.
 */
#include "engine/diagnostics/contact_probe.h"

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

void ContactProbe::say(const std::string& event) const {
  log::info((label.empty() ? gameObject().name() : label) + ": " + event);
}

void ContactProbe::onTriggerEnter(Collider2D& other) {
  stayed_.erase(&other);
  say("trigger enter " + other.gameObject().name());
}

void ContactProbe::onTriggerStay(Collider2D& other) {
  // With logStays on, the set is left untouched. Otherwise insert reports false for a collider
  // already present, which drops the repeats.
  if (!logStays && !stayed_.insert(&other).second) return;
  say("trigger stay " + other.gameObject().name());
}

void ContactProbe::onTriggerExit(Collider2D& other) {
  stayed_.erase(&other);
  say("trigger exit " + other.gameObject().name());
}

void ContactProbe::onCollisionEnter(const Collision2D& collision) {
  say("collision enter " + collision.gameObject.name());
}

}  // namespace sg
