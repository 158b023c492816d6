/*
 * Converts dates between text, yyyymmdd numbers and the device's local day, refusing dates that do
 * not exist. Both parse and fromNumber split their input into three numbers and leave the verdict
 * to checked. calendarToday returns the fixed date if one is set and reads the clock otherwise.
 */
#include "platform/daily_rewards/calendar_date.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace sg {

namespace {

std::optional<CalendarDate> fixedToday;

// 2024 and 2000 are leap years, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

std::optional<CalendarDate> checked(int y, int m, int d) {
  // The month must be tested before daysIn, which uses it as a table index.
  if (y < 1970 || y > 9999 || m < 1 || m > 12 || d < 1 || d > daysIn(y, m)) return std::nullopt;
  return CalendarDate{y, m, d};
}

// Testing every character first matters: from_chars alone accepts a minus sign and stops quietly
// at trailing text, so "1x" would read as 1.
bool digits(std::string_view s, int& out) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return std::from_chars(s.data(), s.data() + s.size(), out).ec == std::errc();
}

}  // namespace

std::string CalendarDate::toText() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
  // The length is tested first, which keeps the fixed positions used here and below within the
  // text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int y = 0, m = 0, d = 0;
  if (!digits(text.substr(0, 4), y) || !digits(text.substr(5, 2), m) || !digits(text.substr(8, 2), d))
    return std::nullopt;
  return checked(y, m, d);
}

std::optional<CalendarDate> CalendarDate::fromNumber(long long number) {
  // The upper limit fits an int, so the narrowing below loses nothing.
  if (number < 19700101 || number > 99991231) return std::nullopt;
  const int n = static_cast<int>(number);
  // For 20240229: 2024, then 202402 % 100 = 2, then 29.
  return checked(n / 10000, n / 100 % 100, n % 100);
}

CalendarDate calendarToday() {
  if (fixedToday) return *fixedToday;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void fixCalendarToday(std::optional<CalendarDate> date) { fixedToday = date; }

}  // namespace sg
