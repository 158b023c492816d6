// integration_daily_rewards.h — a calendar listener that adds each claimed amount to the
// game's own total under "MY_REWARD_KEY" (nothing else reads it; the wallet is not paid).
#pragma once

#include "game/rewards/daily_reward_listener.h"

namespace sg {

class IntegrationDailyRewards : public DailyRewardListener {
 public:
  static constexpr const char* kRewardKey = "MY_REWARD_KEY";

  void OnClaimPrizeDailyRewards(int day);

 private:
  void heard(int day) override { OnClaimPrizeDailyRewards(day); }
};

}  // namespace sg
