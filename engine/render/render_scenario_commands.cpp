// render_scenario_commands.cpp — the scenario command `screenshot FILE`: the frame as it is
// now, written as a PNG (drawn afresh, so it matches what the last frame showed).
#include "engine/render/render_system.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

namespace {
[[maybe_unused]] const bool gScreenshotCommand = ScenarioCommands::add(
    {"screenshot", ScenarioCommand::Phase::Check, 1, 1, "screenshot FILE", {},
     [](ScenarioContext&, const std::vector<std::string>& a) {
       RenderSystem* render = RenderSystem::current();
       if (!render) throw ScenarioFailure("no frame to capture: this run has no renderer");
       if (!render->captureFrame(a[0])) throw ScenarioFailure("the screenshot " + a[0] + " could not be written (see the log)");
     }});
}  // namespace

}  // namespace sg
