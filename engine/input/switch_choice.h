// switch_choice.h — marks a control that one-switch play may press: a button, a tool, a pedal.
// Where one such control is live, the switch presses it; where several are, a highlight steps
// through them and the switch presses the highlighted one. `hold` controls (a pedal, a
// throttle) are pressed by one switch press and let go of by the next. A choice that `opens`
// a panel (a locked vehicle's unlock panel) shows that panel when the switch picks it, in
// place of pressing the control: the panel's own choices then take over.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace sg {

class SwitchChoice : public Component {
 public:
  bool hold = false;
  Ref<GameObject> opens;
};

}  // namespace sg
