// ad_free_screen.h — marks a scene as one with no ads on it (the grown-ups' corner, the
// sleeping garage): while it lives the ad manager keeps every banner and the medium
// rectangle away, and after it they come back with no new request.
#pragma once

#include "engine/core/component.h"

namespace sg {

class AdFreeScreen : public Component {
 public:
  void awake() override;
  void onDestroy() override;
};

}  // namespace sg
