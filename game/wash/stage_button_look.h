// stage_button_look.h — how a station's stage row and progress bar show a child where the
// work is: the button whose turn has not come is dimmed, a finished one wears its tick, and
// the stars a stage has given stay lit on the bar until the next stage button is pressed.
// They only look at the running station that gives stars (the wash or the polish station);
// what a button does stays the station's.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/image.h"

namespace sg {

// On a stage button: its own image and the icon's are dimmed while its turn is still to
// come; `Tick` is shown once its stage is done.
class StageButtonLook : public Component {
 public:
  Color dimmed{0.6f, 0.6f, 0.65f, 0.7f};
  std::vector<Ref<Image>> images;
  Ref<GameObject> Tick;

  void update() override;
};

// On the progress bar: star n is lit while the current stage has given it.
class BarStars : public Component {
 public:
  Color unlit{0.35f, 0.35f, 0.45f, 0.55f};
  std::vector<Ref<Image>> stars;

  void update() override;
};

}  // namespace sg
