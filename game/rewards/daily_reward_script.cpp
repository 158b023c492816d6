/*
 * A claim arrives through heard, gets its prize logged and ends with a store flush.
 */
#include "game/rewards/daily_reward_script.h"

#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(DailyRewardScript) { t.op("OnClaimPrizeDailyRewards", &DailyRewardScript::OnClaimPrizeDailyRewards); }

void DailyRewardScript::OnClaimPrizeDailyRewards(int day) {
  logPrize(day);
  flushStore();
}

}  // namespace sg
