// daily_reward_listener.h — what the calendar's two game listeners share: hearing claims only
// while enabled (registered once at a time), and logging the claimed prize as two lines.
#pragma once

#include "engine/core/component.h"
#include "platform/daily_rewards/prize_schedule.h"

namespace sg {

class DailyRewardListener : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 protected:
  // Looks the day's prize up and writes its unit and then its amount as two log lines.
  static DailyPrize logPrize(int day);
  // Every claim ends with the store on disk.
  static void flushStore();

 private:
  virtual void heard(int day) = 0;
  int token_ = 0;
};

}  // namespace sg
