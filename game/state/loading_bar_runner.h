// loading_bar_runner.h — the little car that rides along the loading bar: it keeps itself at
// the bar's filled edge, so a child who cannot read still sees the wait going by.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/image.h"

namespace sg {

class LoadingBarRunner : public Component {
 public:
  Ref<Image> bar;
  float fromX = 0;  // anchored x at an empty bar
  float toX = 0;    // anchored x at a full bar

  void update() override;
};

}  // namespace sg
