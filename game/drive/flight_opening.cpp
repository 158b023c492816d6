#include "game/drive/flight_opening.h"

#include "engine/input/input.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(FlightOpening) {
  t.field("controller", &FlightOpening::controller);
  t.field("hint", &FlightOpening::hint);
  t.field("introSeconds", &FlightOpening::introSeconds);
  t.op("OpenThrottle", &FlightOpening::OpenThrottle);
}

void FlightOpening::start() {
  if (hint) hint->setActive(false);
  invoke("OpenThrottle", introSeconds);
}

void FlightOpening::OpenThrottle() {
  controller->Allow = true;
  if (hint) hint->setActive(true);
}

void FlightOpening::update() {
  // The hand has done its job once the child touches the screen; a press that went to a
  // button or an ad (closing the interstitial over the flight) is not that touch.
  const Input& in = Input::current();
  if (hint && hint->activeSelf() && controller->Allow && in.pointerPressedThisFrame() && !in.pointerClaimedByUi())
    hint->setActive(false);
}

}  // namespace sg
