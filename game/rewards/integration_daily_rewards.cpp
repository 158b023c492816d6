/*
 * Adds the prize of each claimed day to a running total in the store and flushes it.
 */
#include "game/rewards/integration_daily_rewards.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/store/stored_amount.h"

namespace sg {

SG_REFLECT(IntegrationDailyRewards) {
  t.op("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
  const DailyPrize prize = logPrize(day);
  Store& store = Engine::get().store();
  // The old total is read back first, so claims add up: 300 stored and a prize of 50 give 350.
  store.setInt(kRewardKey, amount::add(amount::read(store, kRewardKey), prize.reward));
  flushStore();
}

}  // namespace sg
