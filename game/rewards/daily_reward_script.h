// daily_reward_script.h — a calendar listener that only logs the claimed prize.
#pragma once

#include "game/rewards/daily_reward_listener.h"

namespace sg {

class DailyRewardScript : public DailyRewardListener {
 public:
  void OnClaimPrizeDailyRewards(int day);

 private:
  void heard(int day) override { OnClaimPrizeDailyRewards(day); }
};

}  // namespace sg
