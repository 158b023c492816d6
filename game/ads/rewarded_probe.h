// rewarded_probe.h — a test-scene control for the rewarded ad: its `Ask` calls
// AdCalls::ShowRewardedAd and counts (and logs) which of the two callbacks arrive, so that
// scenarios can play every row of the rewarded callback table through the executable.
#pragma once

#include "engine/core/component.h"

namespace sg {

class RewardedProbe : public Component {
 public:
  int successes = 0;
  int failures = 0;
  int asked = 0;
  void Ask();
};

}  // namespace sg
