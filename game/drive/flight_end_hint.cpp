/*
 * Runs two timers while the throttle is open and shows the go-on button when either runs out.
 * update() adds frame time to both, a held pointer resets the idle one, and ShowGoOn() makes the
 * switch once. The reflected operation can also trigger it directly, without waiting for the
 * timers.
 */
#include "game/drive/flight_end_hint.h"

#include "engine/animation/animation.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace sg {

SG_REFLECT(FlightEndHint) {
  t.field("controller", &FlightEndHint::controller).required();
  t.field("button", &FlightEndHint::button).required();
  t.field("hand", &FlightEndHint::hand);
  t.field("throttleHint", &FlightEndHint::throttleHint);
  t.field("flightSeconds", &FlightEndHint::flightSeconds);
  t.field("idleSeconds", &FlightEndHint::idleSeconds);
  t.field("grownScale", &FlightEndHint::grownScale);
  t.field("growSeconds", &FlightEndHint::growSeconds);
  t.property<bool>("shown", [](const FlightEndHint& h) { return h.shown(); });
  t.op("ShowGoOn", &FlightEndHint::ShowGoOn);
}

void FlightEndHint::start() {
  if (GameObject* h = hand.get()) h->setActive(false);
}

void FlightEndHint::update() {
  if (shown_ || !controller->Allow) return;
  const auto dt = static_cast<float>(Time::current().deltaTime());
  flying_ += dt;
  idle_ = Input::current().pointerHeld() ? 0 : idle_ + dt;
  // With the defaults of 45 and 8 seconds, a child who presses until 10 s and then lets go sees
  // the hint at 18 s; one who keeps pressing sees it at 45 s.
  if (flying_ >= flightSeconds || idle_ >= idleSeconds) ShowGoOn();
}

void FlightEndHint::ShowGoOn() {
  if (shown_) return;
  shown_ = true;
  log::info("Flight: the go-on button shows the way on");
  GameObject& goOn = *button;
  // Held as a Ref, because the button may be gone by the time the growth tween completes.
  Ref<GameObject> pulsing(&goOn);
  // The pulse beats about the grown size, so it starts once the button has grown.
  tween::scale(goOn.transform(), grownScale, growSeconds).onComplete([pulsing] {
    if (GameObject* b = pulsing.get())
      if (auto* pulse = b->getComponent<Animation>()) pulse->setEnabled(true);
  }, this);
  if (GameObject* h = throttleHint.get()) h->setActive(false);
  if (GameObject* h = hand.get()) h->setActive(true);
}

}  // namespace sg
