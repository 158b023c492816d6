// switch_choice.h — marks a control that one-switch play may press: a button, a tool, a pedal.
// Where one such control is live, the switch presses it; where several are, a highlight steps
// through them and the switch presses the highlighted one. `hold` controls (a pedal, a
// throttle) are pressed by one switch press and let go of by the next.
#pragma once

#include "engine/core/component.h"

namespace sg {

class SwitchChoice : public Component {
 public:
  bool hold = false;
};

}  // namespace sg
