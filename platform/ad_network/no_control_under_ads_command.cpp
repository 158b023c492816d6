// no_control_under_ads_command.cpp — the scenario check `expect-no-control-under-ads`: it
// fails, naming each one, when an active control (a button, a pedal or a counter) has a
// screen rectangle that meets a shown banner's or medium rectangle's.
#include <cmath>
#include <string>

#include "engine/scenario/scenario_commands.h"
#include "engine/ui/screen_controls.h"
#include "platform/ad_network/simulated_ad_network.h"

namespace sg::ads {

namespace {

std::string describe(const ScreenRect& r) {
  auto n = [](float v) { return std::to_string(static_cast<long>(std::lround(v))); };
  return n(r.x) + "," + n(r.y) + " " + n(r.w) + "x" + n(r.h);
}

void run(ScenarioContext&, const std::vector<std::string>&) {
  auto ads = SimulatedAdNetwork::current().overlay().shownBanners();
  std::string under;
  for (const ScreenControl& c : ScreenControls::onScreen())
    for (const auto& [adName, adRect] : ads)
      if (overlaps(c.rect, adRect))
        under += (under.empty() ? "" : "; ") + c.object->path() + " (" + c.kind + " at " + describe(c.rect) +
                 ") is under " + adName + " at " + describe(adRect);
  if (!under.empty()) throw ScenarioFailure("controls under an ad: " + under);
}

[[maybe_unused]] const bool gCommand = ScenarioCommands::add(
    {"expect-no-control-under-ads", ScenarioCommand::Phase::Check, 0, 0, "expect-no-control-under-ads", {}, run});

}  // namespace

}  // namespace sg::ads
