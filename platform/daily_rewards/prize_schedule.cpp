/*
 * Turns the schedule's JSON text into exactly seven checked prizes and hands them out by day.
 * Loading stops at the first fault with an error that names the file, and also the day when a
 * single entry is to blame, so a schedule it returns is complete.
 */
#include "platform/daily_rewards/prize_schedule.h"

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/content_reader.h"

namespace sg {

PrizeSchedule PrizeSchedule::load(const std::filesystem::path& file) {
  const std::string where = "prize schedule " + file.string();
  std::optional<std::string> text = readContent(file);
  if (!text) throw std::runtime_error(where + ": cannot be read");
  // With exceptions turned off, malformed JSON comes back as a discarded value and ends in the
  // same error as a wrong shape.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("days") || !j["days"].is_array())
    throw std::runtime_error(where + ": expected an object with a \"days\" list");
  const auto& days = j["days"];
  if (days.size() != kDays)
    throw std::runtime_error(where + ": \"days\" has " + std::to_string(days.size()) + " entries, the calendar needs " +
                             std::to_string(kDays));
  PrizeSchedule s;
  for (std::size_t i = 0; i < days.size(); ++i) {
    const auto& d = days[i];
    const std::string entry = where + ": day " + std::to_string(i + 1);
    if (!d.is_object() || !d.contains("unit") || !d["unit"].is_string() || d["unit"].get<std::string>().empty())
      throw std::runtime_error(entry + ": needs a \"unit\" text");
    // The range is checked as long long, before the value is narrowed to int below; 5.0 is refused
    // because it parses as a float.
    if (!d.contains("reward") || !d["reward"].is_number_integer() || d["reward"].get<long long>() <= 0 ||
        d["reward"].get<long long>() > 1000000)
      throw std::runtime_error(entry + ": \"reward\" must be a whole number from 1 to 1000000");
    s.days_.push_back({d["unit"].get<std::string>(), d["reward"].get<int>()});
  }
  return s;
}

// Day 7 reads index 6. A schedule that was not loaded is empty, so any day throws.
const DailyPrize& PrizeSchedule::prize(int day) const {
  if (day < 1 || day > static_cast<int>(days_.size()))
    throw std::out_of_range("the reward calendar has no day " + std::to_string(day) + " (days are 1 to " +
                            std::to_string(days_.size()) + ")");
  return days_[static_cast<std::size_t>(day - 1)];
}

}  // namespace sg
