/*
 * Reads the number words of scenario files and gives a phrase for each decimal word it refuses.
 * Decimals go through readScenarioNumber: checkScenarioNumber turns its refusal into a message,
 * scenarioNumber into an exception, so both accept the same words for the same range. Whole
 * numbers take a separate path that gives no reason.
 */
#include "engine/scenario/scenario_number.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <charconv>
#include <cstdlib>

#include "engine/reflect/field_traits.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

ScenarioNumberRead readScenarioNumber(std::string_view word, ScenarioNumberRange range) {
  auto refuse = [](NumberFault fault, std::string why) { return ScenarioNumberRead{0, fault, std::move(why)}; };
  // Decimal only: strtod would also take "inf", "nan" and hexadecimal.
  if (word.empty() || word.size() > 64 || word.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
    return refuse(NumberFault::NotDecimal, "is not a decimal number");
  std::string text(word);
  char* end = nullptr;
  // strtod sets errno on a range error but never clears it, so an older ERANGE would condemn a
  // good number.
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // The character filter lets through words such as `1-2` or `1e`; strtod stops early on them.
  if (end != text.c_str() + text.size()) return refuse(NumberFault::NotDecimal, "is not a decimal number");
  // ERANGE covers both overflow and underflow, and the magnitude tells them apart: 1e400 stops
  // here, 1e-400 goes on to the next test.
  if (!std::isfinite(v) || (errno == ERANGE && std::fabs(v) > 1))
    return refuse(NumberFault::OutOfRange, "is too large (allowed " + formatNumber(range.min) + " to " + formatNumber(range.max) + ")");
  if (errno == ERANGE || (v != 0 && std::fabs(v) < DBL_MIN))
    return refuse(NumberFault::TooNearZero, "is too close to zero to be a number here (write 0, or at least " + formatNumber(DBL_MIN) + ")");
  if (v < range.min || v > range.max)
    return refuse(NumberFault::OutOfRange, "is out of range (allowed " + formatNumber(range.min) + " to " + formatNumber(range.max) + ")");
  return {v, NumberFault::None, {}};
}

std::optional<std::string> checkScenarioNumber(const std::string& word, const char* what, ScenarioNumberRange range) {
  auto read = readScenarioNumber(word, range);
  if (read) return std::nullopt;
  return std::string(what) + " `" + word.substr(0, 80) + "` " + read.problem;
}

double scenarioNumber(const std::string& word, ScenarioNumberRange range) {
  auto read = readScenarioNumber(word, range);
  if (read) return read.value;
  throw ScenarioFailure("`" + word.substr(0, 80) + "` " + read.problem);
}

}  // namespace sg

namespace sg {

std::optional<long long> readScenarioWhole(std::string_view word, long long min, long long max) {
  // from_chars takes a leading minus but no plus.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  long long v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (word.empty() || ec != std::errc() || end != word.data() + word.size() || v < min || v > max) return std::nullopt;
  return v;
}

}  // namespace sg
