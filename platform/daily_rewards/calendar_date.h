// calendar_date.h — the reward calendar's "today": the device's local date, or a date fixed
// at launch (--date) for tests and for a parent checking the calendar. Dates are stored and
// compared as yyyymmdd numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sg {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;

  int asNumber() const { return year * 10000 + month * 100 + day; }
  std::string toText() const;  // YYYY-MM-DD
  // Empty for anything that is not a real date written YYYY-MM-DD.
  static std::optional<CalendarDate> parse(std::string_view text);
  // Empty for numbers that are not a real yyyymmdd date.
  static std::optional<CalendarDate> fromNumber(long long number);
};

// The fixed date when one was set, otherwise the device's local date.
CalendarDate calendarToday();
void fixCalendarToday(std::optional<CalendarDate> date);

}  // namespace sg
