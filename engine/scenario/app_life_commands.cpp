// app_life_commands.cpp — scenario lines for the app's life: `focus on|off` (another window
// clicked, or the page hidden, and back) and `app background|foreground|low-memory|terminating`
// (a phone sending the app away and back, short of memory, about to end it). Both take the
// Application's one path, so a test plays what a phone does.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

namespace {

std::optional<std::string> checkAppMoment(const std::vector<std::string>& a) {
  for (const char* known : {"background", "foreground", "low-memory", "terminating"})
    if (a[0] == known) return std::nullopt;
  return "expected background, foreground, low-memory or terminating, got `" + a[0] + "`";
}

void playAppMoment(ScenarioContext& ctx, const std::vector<std::string>& a) {
  Application& app = ctx.engine().app();
  if (a[0] == "background") {
    app.lifeEvent(AppLife::WillEnterBackground);
    app.lifeEvent(AppLife::DidEnterBackground);
  } else if (a[0] == "foreground") {
    app.lifeEvent(AppLife::WillEnterForeground);
    app.lifeEvent(AppLife::DidEnterForeground);
  } else if (a[0] == "low-memory") {
    app.lifeEvent(AppLife::LowMemory);
  } else {
    app.lifeEvent(AppLife::Terminating);
  }
}

[[maybe_unused]] const bool gFocusCommand = ScenarioCommands::add(
    {"focus", ScenarioCommand::Phase::Setup, 1, 1, "focus on|off", checkOnOff,
     [](ScenarioContext& ctx, const std::vector<std::string>& a) { ctx.engine().app().setFocus(a[0] == "on"); }});

[[maybe_unused]] const bool gAppCommand = ScenarioCommands::add(
    {"app", ScenarioCommand::Phase::Setup, 1, 1, "app background|foreground|low-memory|terminating", checkAppMoment,
     playAppMoment});

}  // namespace

}  // namespace sg
