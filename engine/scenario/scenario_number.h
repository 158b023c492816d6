// scenario_number.h — the one reader of the decimal numbers written in scenario files
// (seconds, latencies, points, bounds). A number must be plain decimal, finite, either 0 or
// of normal size (subnormals such as 1e-320 are refused), and within the range its use
// allows, so nothing a scenario says can overflow, underflow or throw later.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sg {

struct ScenarioNumberRange {
  double min;
  double max;
};

enum class NumberFault { None, NotDecimal, TooNearZero, OutOfRange };

struct ScenarioNumberRead {
  double value = 0;
  NumberFault fault = NumberFault::None;
  std::string problem;  // "is not a decimal number", ...: follows the word in messages
  explicit operator bool() const { return fault == NumberFault::None; }
};

ScenarioNumberRead readScenarioNumber(std::string_view word, ScenarioNumberRange range);

// Read-time check: "WHAT `WORD` PROBLEM", or nothing when the word is a number in range.
std::optional<std::string> checkScenarioNumber(const std::string& word, const char* what, ScenarioNumberRange range);

// Run time: the value of a word whose line passed its read-time check. Throws
// ScenarioFailure (never out_of_range) should a caller skip that check.
double scenarioNumber(const std::string& word, ScenarioNumberRange range);

// A whole number written in digits (an optional sign first) from min to max, or nothing.
std::optional<long long> readScenarioWhole(std::string_view word, long long min, long long max);

// What any number in a scenario may be at most, and a point in window pixels.
inline constexpr ScenarioNumberRange kAnyScenarioNumber{-1e15, 1e15};
inline constexpr ScenarioNumberRange kScenarioPixels{-1e5, 1e5};

}  // namespace sg
