/*
 * Writes a log line for lifecycle callbacks and offers operations that other parts of the engine
 * can call by name. From start it can activate another object, schedule one operation and begin a
 * countdown, which exercises nested activation, delayed calls and routines in one place.
 */
#include "engine/diagnostics/lifecycle_probe.h"

#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(LifecycleProbe) {
  t.field("label", &LifecycleProbe::label);
  t.field("logUpdates", &LifecycleProbe::logUpdates);
  t.field("activateOnStart", &LifecycleProbe::activateOnStart);
  t.field("invokeOnStart", &LifecycleProbe::invokeOnStart);
  t.field("invokeDelay", &LifecycleProbe::invokeDelay);
  t.field("countdownOnStart", &LifecycleProbe::countdownOnStart);
  t.op("Say", &LifecycleProbe::Say);
  t.op("SayNumber", &LifecycleProbe::SayNumber);
  t.op("Ping", &LifecycleProbe::Ping);
  t.op("Fail", &LifecycleProbe::Fail);
  t.op("DestroySelf", &LifecycleProbe::DestroySelf);
  t.op("StartCountdown", &LifecycleProbe::StartCountdown);
}

void LifecycleProbe::say(const std::string& event) const {
  log::info((label.empty() ? gameObject().name() : label) + ": " + event);
}

void LifecycleProbe::awake() { say("awake"); }
void LifecycleProbe::onEnable() { say("onEnable"); }

void LifecycleProbe::start() {
  say("start");
  // The object's components wake inside this call, and their starts join the queue that
  // World::runStarts is draining, so they run in the same pass.
  if (GameObject* o = activateOnStart.get()) o->setActive(true);
  // An empty name means no delayed call.
  if (!invokeOnStart.empty()) invoke(invokeOnStart, invokeDelay);
  if (countdownOnStart > 0) StartCountdown(countdownOnStart);
}

void LifecycleProbe::update() {
  // updated_ stays set when the probe is disabled and enabled again, so the first-update line
  // appears once per probe.
  if (!updated_ || logUpdates) say("update");
  updated_ = true;
}

void LifecycleProbe::fixedUpdate() {
  if (!fixedUpdated_) say("first fixedUpdate");
  fixedUpdated_ = true;
}

void LifecycleProbe::onDisable() { say("onDisable"); }
void LifecycleProbe::onDestroy() { say("onDestroy"); }

void LifecycleProbe::Say(const std::string& text) { say(text); }
void LifecycleProbe::SayNumber(int n) { say("number " + std::to_string(n)); }
void LifecycleProbe::Ping() { say("ping at " + formatNumber(Time::current().gameTime)); }
void LifecycleProbe::Fail() { throw std::runtime_error(label + " was asked to fail"); }
void LifecycleProbe::DestroySelf() { destroy(gameObject()); }
void LifecycleProbe::StartCountdown(int ticks) { startRoutine(countdown(ticks)); }

Routine LifecycleProbe::countdown(int ticks) {
  // Waits before logging, so a count of 3 gives tick 1 after one second and tick 3 after three.
  // Zero or less logs nothing.
  for (int i = 1; i <= ticks; ++i) {
    co_await waitSeconds(1.0);
    say("tick " + std::to_string(i));
  }
}

}  // namespace sg
