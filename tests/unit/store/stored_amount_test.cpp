// Coins and prizes saturate: sums at the INT64 extremes and stored values out of range.
#include <gtest/gtest.h>

#include <climits>

#include "engine/store/store.h"
#include "engine/store/stored_amount.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// Each sum is checked against limits at both ends: results stay within 0 and amount::kMax.
TEST(StoredAmount, SumsSaturateAtZeroAndTheCap) {
  struct Case {
    std::int64_t value, change, sum;
  };
  // The INT64 rows would overflow in a plain signed addition. INT64_MIN plus 40 gives 40, so the
  // starting value is raised to 0 before the change is added; clamping the exact sum instead would
  // give 0.
  const Case cases[] = {
      {0, 0, 0},
      {10, 5, 15},
      {10, -25, 0},
      {amount::kMax - 1, 1, amount::kMax},
      {amount::kMax, 1, amount::kMax},
      {INT64_MAX, INT64_MAX, amount::kMax},
      {INT64_MAX, 1, amount::kMax},
      {INT64_MIN, INT64_MIN, 0},
      {INT64_MIN, 40, 40},
      {5, INT64_MIN, 0},
      {5, INT64_MAX, amount::kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(amount::add(c.value, c.change), c.sum) << c.value << " + " << c.change;
}

TEST(StoredAmount, AStoredValueOutOfRangeCountsAsItsBoundAndIsSaidOnce) {
  TempDir dir;
  Store store(dir.path());
  store.setInt("MY_REWARD_KEY", INT64_MAX);
  store.setInt("DailyRewards.Sparkles", -7);
  // Counting starts after both setInt calls, so lines written earlier in the process are left out.
  std::size_t from = log::history().size();
  EXPECT_EQ(amount::read(store, "MY_REWARD_KEY"), amount::kMax);
  EXPECT_EQ(amount::read(store, "MY_REWARD_KEY"), amount::kMax);
  EXPECT_EQ(amount::read(store, "DailyRewards.Sparkles"), 0);
  std::size_t said = 0;
  for (std::size_t i = from; i < log::history().size(); ++i)
    said += log::history()[i].text.find("outside 0..999999999") != std::string::npos;
  // Three reads touch two keys. The repeated read returns the cap again but adds no second line,
  // hence 2 and not 3.
  EXPECT_EQ(said, 2u);
}

}  // namespace
}  // namespace sg::test
