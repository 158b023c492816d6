// analytics_scenario_commands.cpp — `expect-analytics NAME N`: exactly N events named NAME are
// kept in the analytics file of this run (<data-dir>/analytics.jsonl).
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/scenario/scenario_commands.h"
#include "engine/scenario/scenario_number.h"
#include "platform/analytics/analytics_sdk.h"

namespace sg::analytics {

namespace {

// Accepts the same range that expectEvents parses again. That function dereferences its result
// untested, so the two ranges must stay identical.
std::optional<std::string> checkCount(const std::vector<std::string>& a) {
  if (!readScenarioWhole(a[1], 0, std::numeric_limits<long>::max()))
    return "the number of events must be a whole number, got `" + a[1] + "`";
  return std::nullopt;
}

void expectEvents(ScenarioContext&, const std::vector<std::string>& a) {
  std::filesystem::path file = AnalyticsSdk::eventsFile();
  if (file.empty()) throw ScenarioFailure("this run keeps no analytics events (no data folder)");
  // A file that does not exist yields no lines, so the count stays 0 and `expect-analytics NAME 0`
  // passes.
  std::ifstream in(file);
  long found = 0, lineNo = 0;
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    ++lineNo;
    auto event = nlohmann::json::parse(line, nullptr, false);
    // Parsing with exceptions off gives a discarded value for bad JSON. A blank line counts as bad
    // too, so a damaged file fails the check with its line number instead of being undercounted.
    if (event.is_discarded() || !event.contains("name"))
      throw ScenarioFailure(file.string() + ":" + std::to_string(lineNo) + " is not an event line");
    std::string name = event["name"].get<std::string>();
    names.push_back(name);
    if (name == a[0]) ++found;
  }
  if (found == *readScenarioWhole(a[1], 0, std::numeric_limits<long>::max())) return;
  // Lists the names in file order with repeats kept, so a wrong count can be traced from the
  // message.
  std::string seen;
  for (const auto& n : names) seen += (seen.empty() ? "" : ", ") + n;
  throw ScenarioFailure(std::to_string(found) + " events named \"" + a[0] + "\" (all events: " +
                        (seen.empty() ? "none" : seen) + ")");
}

// The initializer registers the command during static initialization; the bool only gives that
// call a place to run.
[[maybe_unused]] const bool gExpectAnalytics = ScenarioCommands::add(
    {"expect-analytics", ScenarioCommand::Phase::Check, 2, 2, "expect-analytics NAME N", checkCount, expectEvents});

}  // namespace

}  // namespace sg::analytics
