/*
 * Connects a component to the world its object is in. Delayed calls and routines are kept by that
 * world's scheduler, not here, and each method reaches it through owner, scene and world. Starting
 * work without an open scene throws, while cancelling or asking about it does nothing or answers
 * false.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

namespace sg {

namespace {
World& worldOf(const Component& c, const char* what) {
  Scene* scene = c.gameObject().scene();
  World* w = scene ? scene->world() : nullptr;
  if (!w) throw std::logic_error(std::string(what) + " on " + c.gameObject().path() + ", which is not in an open scene");
  return *w;
}
}  // namespace

Component::~Component() {
  // The derived part is already destroyed here, so without type_ the name would be that of
  // Component itself.
  if (referenced()) writeEpitaph(typeName() + " on " + (owner_ ? owner_->path() : std::string("no object")));
}

Transform& Component::transform() const { return owner_->transform(); }

std::string Component::typeName() const { return type_ ? type_->name : typeid(*this).name(); }

void Component::setEnabled(bool enabled) {
  // Setting the same value again returns early, so the world hears only of real changes.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Scene* scene = owner_ ? owner_->scene() : nullptr;
  if (scene && scene->world()) scene->world()->componentEnabledChanged(*this);
}

// A component queued for destruction counts as inactive at once, before it is removed.
bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyQueued_; }

void Component::invoke(std::string_view operation, float delaySeconds) {
  // Due in game time, which follows timeScale: 0.5 seconds asked at game time 12 is due at 12.5.
  // The final 0 means no repeat.
  worldOf(*this, "invoke").scheduler().invoke(*this, operation, Time::current().gameTime + delaySeconds, 0);
}

void Component::invokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
  // A zero or negative repeat becomes 0, which makes this a single call like invoke.
  worldOf(*this, "invokeRepeating")
      .scheduler()
      .invoke(*this, operation, Time::current().gameTime + delaySeconds, repeatSeconds > 0 ? repeatSeconds : 0);
}

void Component::cancelInvoke() {
  if (Scene* s = owner_->scene(); s && s->world()) s->world()->scheduler().cancelInvokes(*this);
}

void Component::cancelInvoke(std::string_view operation) {
  if (Scene* s = owner_->scene(); s && s->world()) s->world()->scheduler().cancelInvokes(*this, operation);
}

bool Component::isInvoking(std::string_view operation) const {
  Scene* s = owner_->scene();
  return s && s->world() && s->world()->scheduler().isInvoking(*this, operation);
}

void Component::startRoutine(Routine routine) {
  if (!owner_->activeInHierarchy())
    throw std::logic_error("routine started on " + owner_->path() + ", which is inactive");
  const Time& t = Time::current();
  // Both clocks and the frame number are passed because game time can stand still while real time
  // and frames go on.
  worldOf(*this, "startRoutine").scheduler().start(*this, std::move(routine), t.gameTime, t.realTime, t.frameCount);
}

void Component::stopAllRoutines() {
  if (Scene* s = owner_->scene(); s && s->world()) s->world()->scheduler().stopRoutines(*this);
}

}  // namespace sg
