// ad_scenario_commands.cpp — the scenario lines that play the simulated ad network:
//   ads init ok|fail|never      ads init fail N   (the first N attempts fail, then it succeeds)
//   ads video-init ok|fail      ads fill FORMAT on|off
//   ads consent required|not-required|obtained      ads latency SECONDS
// Setup lines: they may come before the first scene or at any later point.
#include "engine/scenario/scenario_commands.h"
#include "engine/scenario/scenario_number.h"
#include "platform/ad_network/simulated_ad_network.h"

namespace sg::ads {

namespace {

// Upper limit for `fail N`; it keeps the count small enough for the cast to int in run().
constexpr long long kMaxFailedStarts = 1000000;

// Returns nothing when the word is allowed, otherwise the error text. The list is built while
// searching, so a failed search has already collected every choice: "the fill must be one of `on`,
// `off`, got `maybe`".
std::optional<std::string> expectOneOf(const std::string& word, std::initializer_list<const char*> allowed,
                                       const char* what) {
  std::string list;
  for (const char* a : allowed) {
    if (word == a) return std::nullopt;
    list += list.empty() ? std::string("`") + a + "`" : std::string(", `") + a + "`";
  }
  return std::string(what) + " must be one of " + list + ", got `" + word + "`";
}

std::optional<std::string> wholeCount(const std::string& word) {
  if (!readScenarioWhole(word, 1, kMaxFailedStarts))
    return "the number of failed attempts must be a whole number from 1 to " + std::to_string(kMaxFailedStarts) +
           ", got `" + word + "`";
  return std::nullopt;
}

// Returns the first problem found, or nothing for a valid line. Each branch checks the number of
// words before it reads a[1] or a[2], so a short line gives a message instead of an access past
// the end.
std::optional<std::string> check(const std::vector<std::string>& a) {
  const std::string& what = a[0];
  // Counts the words after the setting's name, so a[0] is left out: `init fail 3` has two.
  auto argc = [&](std::size_t lo, std::size_t hi) -> std::optional<std::string> {
    if (a.size() - 1 < lo || a.size() - 1 > hi) return "`ads " + what + "` takes " +
                                                      (lo == hi ? std::to_string(lo) : std::to_string(lo) + " or " + std::to_string(hi)) +
                                                      " words after it";
    return std::nullopt;
  };
  if (what == "init") {
    if (auto bad = argc(1, 2)) return bad;
    if (auto bad = expectOneOf(a[1], {"ok", "fail", "never"}, "the start-up outcome")) return bad;
    // `init fail 3` goes on to the count check, while `init ok 3` is refused because a count has
    // no meaning there.
    if (a.size() == 3) return a[1] == "fail" ? wholeCount(a[2]) : std::optional<std::string>("only `fail` takes a count");
    return std::nullopt;
  }
  if (what == "video-init") {
    if (auto bad = argc(1, 1)) return bad;
    return expectOneOf(a[1], {"ok", "fail"}, "the video start-up outcome");
  }
  if (what == "fill") {
    if (auto bad = argc(2, 2)) return bad;
    // The name has already failed to match, so this call is made for its message listing the
    // formats. That list is written out by hand and has to agree with the names formatFromName()
    // knows.
    if (!formatFromName(a[1]))
      return expectOneOf(a[1], {"banner", "mrec", "interstitial", "rewarded", "app-open", "video-interstitial", "video-rewarded"},
                         "the format");
    return expectOneOf(a[2], {"on", "off"}, "the fill");
  }
  if (what == "consent") {
    if (auto bad = argc(1, 1)) return bad;
    return expectOneOf(a[1], {"required", "not-required", "obtained"}, "the consent");
  }
  if (what == "latency") {
    if (auto bad = argc(1, 1)) return bad;
    return checkSeconds(a[1], "the latency");
  }
  return expectOneOf(what, {"init", "video-init", "fill", "consent", "latency"}, "the ads setting");
}

// Relies on check() having accepted the same words: it indexes them and dereferences the parsed
// values without testing again.
void run(ScenarioContext&, const std::vector<std::string>& a) {
  NetworkScript& s = SimulatedAdNetwork::current().script();
  const std::string& what = a[0];
  if (what == "init") {
    s.init = a[1] == "ok" ? InitOutcome::Ok : a[1] == "fail" ? InitOutcome::Fail : InitOutcome::Never;
    // Without a count this is 0, which nextInitAttempt() takes as failing for good. Setting it on
    // each init line also clears a count left by an earlier one.
    s.initFailuresLeft = a.size() == 3 ? static_cast<int>(*readScenarioWhole(a[2], 1, kMaxFailedStarts)) : 0;
  } else if (what == "video-init") {
    s.videoInitOk = a[1] == "ok";
  } else if (what == "fill") {
    // Only the named format changes; formats that no line has mentioned stay out of the map and
    // count as filled.
    s.fill[*formatFromName(a[1])] = a[2] == "on";
  } else if (what == "consent") {
    s.consent = a[1] == "required" ? ConsentScript::Required
                : a[1] == "not-required" ? ConsentScript::NotRequired
                                         : ConsentScript::Obtained;
  } else if (what == "latency") {
    s.latencySeconds = scenarioNumber(a[1], {0, kMaxScenarioSeconds});
  }
}

// Registration happens while this variable is initialised, before main() or at library load.
// Nothing reads its value, hence the attribute.
[[maybe_unused]] const bool gAdsCommand = ScenarioCommands::add(
    {"ads", ScenarioCommand::Phase::Setup, 1, 3, "ads init|video-init|fill|consent|latency ...", check, run});

}  // namespace

}  // namespace sg::ads
