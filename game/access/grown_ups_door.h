// grown_ups_door.h — marks the way into the grown-ups' corner (the menu's corner button, which
// opens the gate). In one-switch play every touch is the switch, but a touch on this goes
// through as a touch: a grown-up can always reach the corner, and switch one-switch play off.
// The gate stops a child, as it does in touch play; the space key never opens it.
#pragma once

#include "engine/core/component.h"

namespace sg {

class GrownUpsDoor : public Component {};

}  // namespace sg
