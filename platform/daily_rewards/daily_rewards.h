// daily_rewards.h — the reward calendar: one prize a local calendar day, from a seven-day
// schedule that wraps after day 7; a missed day costs nothing. It keeps its own records in the
// store (last claim date and day, the sparkles won), owns its window (an overlay kept across
// scenes) and tells its listeners the 1-based day of every claim.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/daily_rewards/calendar_date.h"
#include "platform/daily_rewards/prize_schedule.h"

namespace sg {

class DailyRewards : public Component {
 public:
  // The calendar's own records in the store.
  static constexpr const char* kLastClaimDateKey = "DailyRewards.LastClaimDate";  // yyyymmdd
  static constexpr const char* kLastClaimDayKey = "DailyRewards.LastClaimDay";    // 1..7
  static constexpr const char* kSparklesKey = "DailyRewards.Sparkles";
  // A later day a wrong clock had dated a claim; that day, come round, gives no second prize.
  static constexpr const char* kLaterClaimDateKey = "DailyRewards.LaterClaimDate";

  using ClaimListener = std::function<void(int day)>;

  static inline Ref<DailyRewards> instance;
  static DailyRewards* Instance() { return instance.get(); }

  // The claim notification. Listeners are called in the order they were added; one that
  // throws is logged and the others still hear the claim. Kept class-wide so a listener can
  // join before the calendar of its scene has woken.
  static int AddClaimListener(ClaimListener listener);
  static void RemoveClaimListener(int token);

  Ref<GameObject> window;               // the "DailyRewards" panel
  std::vector<Ref<GameObject>> tiles;   // seven day tiles, each with "Amount" text and "Tick"
  Ref<Button> claimButton;              // "ClaimToday"
  Ref<GameObject> closeButton;          // "CloseDailyRewards": its Animation pulses once today is claimed
  Ref<Text> totalText;                  // the sparkles won so far
  bool opensByItself = false;           // this scene opens the window when today is unclaimed
  std::string schedule = "schedules/daily_rewards.json";

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // While its window is up (and in the frame the Back key closed it) the Back key is the
  // calendar's: the scene beneath leaves it alone.
  bool holdsBackKey() const;

  const DailyPrize& GetPrize(int day) const { return schedule_.prize(day); }
  bool CanClaimToday() const;
  // The day of the schedule the next claim gives (1..7).
  int NextDay() const;
  int Sparkles() const;

  void Open();
  void Close();
  // Claims today's prize; does nothing when today is already claimed.
  void ClaimToday();

 private:
  void refreshWindow();
  long long stored(const char* key) const;
  // A claim dated after today (a wrong clock, then or now) becomes today's claim.
  void mendClockFault();

  PrizeSchedule schedule_;
  long long closedFrame_ = -1;
};

// On a scene's calendar button: opens the calendar that runs, which may be one kept from an
// earlier scene (the scene's own copy then went away as it woke).
class DailyRewardsButton : public Component {
 public:
  void Open();
};

}  // namespace sg
