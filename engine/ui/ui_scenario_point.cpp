// ui_scenario_point.cpp — scenario pointer commands press UI objects at the centre of their
// rectangle (world objects are placed by the camera's provider).
#include "engine/scenario/scenario_commands.h"
#include "engine/ui/ui_layout.h"

namespace sg {

namespace {
[[maybe_unused]] const bool gUiScreenPoint = [] {
  ScenarioCommands::addScreenPointProvider([](GameObject& o) { return uiScreenPoint(o); });
  return true;
}();
}  // namespace

}  // namespace sg
