// sky_drift.h — scenery that streams past a flying plane: the object slides left at a steady
// speed and, once wholly off the left edge, comes round again on the right, so a few clouds
// or hill strips make an endless sky.
#pragma once

#include "engine/core/component.h"

namespace sg {

class SkyDrift : public Component {
 public:
  float speed = 1;        // world units per second, to the left
  float leftEdge = -14;   // x at which the object wraps...
  float span = 28;        // ...moving this far to the right

  void update() override;
};

}  // namespace sg
