/*
 * Ties a claim subscription to the component's enabled state and passes each claimed day to the
 * subclass through heard, which can then use logPrize and flushStore.
 */
#include "game/rewards/daily_reward_listener.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "platform/daily_rewards/daily_rewards.h"

namespace sg {

void DailyRewardListener::onEnable() {
  // A token of 0 means not registered, so a repeated enable adds no second listener.
  if (token_ != 0) return;
  token_ = DailyRewards::AddClaimListener([this](int day) { heard(day); });
}

void DailyRewardListener::onDisable() {
  if (token_ == 0) return;
  DailyRewards::RemoveClaimListener(token_);
  // Clearing the token lets the next onEnable register again.
  token_ = 0;
}

DailyPrize DailyRewardListener::logPrize(int day) {
  DailyRewards* calendar = DailyRewards::Instance();
  if (!calendar) throw std::runtime_error("a daily reward was claimed with no calendar to look its prize up in");
  DailyPrize prize = calendar->GetPrize(day);
  log::info(prize.unit);
  log::info(std::to_string(prize.reward));
  return prize;
}

void DailyRewardListener::flushStore() {
  // With no store open there is nothing to write, so the call is skipped.
  if (Engine::get().hasStore()) Engine::get().store().flush();
}

}  // namespace sg
