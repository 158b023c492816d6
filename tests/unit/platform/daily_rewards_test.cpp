// The reward calendar's dates and its schedule file: what it takes and what it refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/daily_rewards/calendar_date.h"
#include "platform/daily_rewards/prize_schedule.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

struct DateCase {
  const char* text;
  int number;  // 0: refused
};

// A refused text gives an empty optional, which the loop turns into 0 to compare. The leap years
// follow the century rule: 2000 has a February 29, 1900 has none. Digits, dashes and length must
// match exactly, and 1969-12-31 is refused although it is a real day.
TEST(CalendarDate, ParsesOnlyRealDates) {
  const DateCase cases[] = {
      {"2026-12-23", 20261223}, {"2028-02-29", 20280229}, {"2000-02-29", 20000229},
      {"2026-02-29", 0},        {"1900-02-29", 0},        {"2026-13-01", 0},
      {"2026-04-31", 0},        {"2026-00-10", 0},        {"2026-1-5", 0},
      {"2026/12/23", 0},        {"20261223", 0},          {"+026-12-23", 0},
      {"2026-12-23x", 0},       {"", 0},                  {"1969-12-31", 0},
  };
  for (const DateCase& c : cases) {
    auto d = CalendarDate::parse(c.text);
    EXPECT_EQ(d ? d->asNumber() : 0, c.number) << c.text;
    if (d) {
      EXPECT_EQ(d->toText(), c.text);
      EXPECT_EQ(CalendarDate::fromNumber(c.number)->asNumber(), c.number);
    }
  }
  // The number form is checked against the calendar too: 20260230 would be February 30.
  EXPECT_FALSE(CalendarDate::fromNumber(20260230));
  EXPECT_FALSE(CalendarDate::fromNumber(-1));
}

TEST(CalendarDate, FixedTodayWinsOverTheDevice) {
  fixCalendarToday(CalendarDate::parse("2031-07-04"));
  EXPECT_EQ(calendarToday().asNumber(), 20310704);
  // The fixed date lasts beyond the call, so it is cleared here to let the device's date through
  // again. The check below expects a device clock set to 2026 or later.
  fixCalendarToday(std::nullopt);
  EXPECT_GE(calendarToday().asNumber(), 20260101);
}

class PrizeScheduleFile : public ::testing::Test {
 protected:
  // The stream is a temporary, closed at the end of its statement, so the body is on disk before
  // the path is returned. Each write replaces the one before.
  std::filesystem::path write(const std::string& body) {
    std::ofstream(file_) << body;
    return file_;
  }
  TempDir dir_;  // its own folder: tests run in parallel processes
  std::filesystem::path file_ = dir_.path() / "daily_rewards.json";
};

TEST_F(PrizeScheduleFile, TheGamesScheduleHasSevenDays) {
  PrizeSchedule s = PrizeSchedule::load(SG_SOURCE_DIR "/content/schedules/daily_rewards.json");
  for (int day = 1; day <= PrizeSchedule::kDays; ++day) {
    EXPECT_EQ(s.prize(day).unit, "sparkles");
    EXPECT_GT(s.prize(day).reward, 0);
  }
  // Days count from 1 to 7, so both neighbours of the range must throw.
  EXPECT_THROW(s.prize(0), std::out_of_range);
  EXPECT_THROW(s.prize(8), std::out_of_range);
}

TEST_F(PrizeScheduleFile, BrokenSchedulesNameWhatIsWrong) {
  const std::string day = R"({"unit":"sparkles","reward":5})";
  // Builds a schedule of n days. A non-empty odd entry takes index 2, which the messages call day
  // 3, and the others stay valid so that it alone is at fault.
  auto days = [&](int n, const std::string& odd = "") {
    std::string s = R"({"days":[)";
    for (int i = 0; i < n; ++i) s += (i ? "," : "") + (i == 2 && !odd.empty() ? odd : day);
    return s + "]}";
  };
  const std::pair<std::string, std::string> cases[] = {
      {"not json", "expected an object with a \"days\" list"},
      {days(6), "\"days\" has 6 entries, the calendar needs 7"},
      {days(7, R"({"unit":"","reward":5})"), "day 3: needs a \"unit\" text"},
      {days(7, R"({"unit":"sparkles","reward":0})"), "day 3: \"reward\" must be a whole number"},
      {days(7, R"({"unit":"sparkles","reward":2.5})"), "day 3: \"reward\" must be a whole number"},
  };
  for (const auto& [body, message] : cases) {
    try {
      PrizeSchedule::load(write(body));
      ADD_FAILURE() << "accepted " << body;
    } catch (const std::runtime_error& e) {
      // The error must name the file as well as the fault in it.
      EXPECT_NE(std::string(e.what()).find(file_.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace sg::test
