/*
 * Guards an action behind two taps, using armed_ and waited_ to tell a first tap from a second.
 * Tap arms and grows the button or, when already armed, disarms it and runs the bindings; update
 * disarms it once the wait is over.
 */
#include "game/rewards/second_tap.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/tween/tweens.h"

namespace sg {

SG_REFLECT(SecondTap) {
  t.field("onConfirm", &SecondTap::onConfirm);
  t.field("seconds", &SecondTap::seconds);
  t.field("grownScale", &SecondTap::grownScale);
  t.field("growSeconds", &SecondTap::growSeconds);
  t.property<bool>("armed", [](const SecondTap& s) { return s.armed(); });
  t.op("Tap", &SecondTap::Tap);
}

void SecondTap::Tap() {
  if (!armed_) {
    armed_ = true;
    waited_ = 0;
    tween::kill(transform(), false);
    tween::scale(transform(), grownScale, growSeconds);
    return;
  }
  // Disarmed before the bindings run, so a tap they cause counts as a first tap again.
  relax();
  log::info("second tap on " + gameObject().name() + ": confirmed");
  // Runs over a copy, so a binding that changes onConfirm does not disturb the loop.
  for (const ButtonBinding& b : std::vector<ButtonBinding>(onConfirm))
    World::guard(this, "second tap onConfirm " + b.operation, [&b] { invokeBinding(b); });
}

void SecondTap::update() {
  if (!armed_) return;
  waited_ += static_cast<float>(Time::current().deltaTime());
  if (waited_ >= seconds) relax();
}

// Resets the scale at once instead of shrinking, so the button comes back at normal size and
// unarmed.
void SecondTap::onDisable() {
  armed_ = false;
  tween::kill(transform(), false);  // a grow still under way would finish while the button is away
  transform().setLocalScale({1, 1, 1});
}

void SecondTap::relax() {
  armed_ = false;
  tween::kill(transform(), false);
  tween::scale(transform(), 1.0f, growSeconds);
}

}  // namespace sg
