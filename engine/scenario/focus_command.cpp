// focus_command.cpp — the scenario line `focus on|off`: whether the window has the player's
// focus from now on, as if another window were clicked (or the page hidden) and back.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

namespace {

[[maybe_unused]] const bool gFocusCommand = ScenarioCommands::add(
    {"focus", ScenarioCommand::Phase::Setup, 1, 1, "focus on|off", checkOnOff,
     [](ScenarioContext& ctx, const std::vector<std::string>& a) { ctx.engine().app().setFocus(a[0] == "on"); }});

}  // namespace

}  // namespace sg
