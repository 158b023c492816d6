// prize_schedule.h — the calendar's seven prizes, read from content/schedules/daily_rewards.json.
// Day numbers are 1-based, as the claim notification gives them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sg {

struct DailyPrize {
  std::string unit;  // what is won ("sparkles")
  int reward = 0;    // how many
};

class PrizeSchedule {
 public:
  static constexpr int kDays = 7;

  // Throws std::runtime_error naming the file and the entry when the schedule is unusable.
  static PrizeSchedule load(const std::filesystem::path& file);

  // Throws std::out_of_range for a day outside 1..7.
  const DailyPrize& prize(int day) const;

 private:
  std::vector<DailyPrize> days_;
};

}  // namespace sg
