/*
 * Holds the running station as a Ref to its component beside a plain interface pointer, both set
 * together at start. Once the component is gone the Ref is empty, and running() returns null
 * instead of the stale pointer.
 */
#include "game/wash/star_station.h"

#include "engine/animation/animation.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/component.h"

namespace sg {

struct StarStationReset {
  static void reset() {
    StarStation::runningComponent_.reset();
    StarStation::running_ = nullptr;
  }
};

SG_CLASS_WIDE_STATE(StarStation) { StarStationReset::reset(); }

const StarStation* StarStation::running() { return runningComponent_ ? running_ : nullptr; }

void StarStation::startGivingStars(Component& self) {
  runningComponent_.reset(&self);
  running_ = this;
}

void setStageButton(Button& button, bool usable, bool pulse) {
  button.setEnabled(usable);
  if (auto* beat = button.gameObject().getComponent<Animation>()) {
    beat->setEnabled(pulse);
    if (!pulse) beat->rewind();
  }
}

}  // namespace sg
