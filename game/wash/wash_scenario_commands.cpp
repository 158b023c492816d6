// wash_scenario_commands.cpp — `expect-tag-count TARGET TAG REF`: the number of objects
// tagged TAG in TARGET's tree (itself and its descendants) equals the number REF reads. The
// whole-wash scenarios compare what the loaded scene holds of each kind of item with what
// the station was handed, so a generator that lists an item twice or forgets one is caught.
#include "engine/core/game_object.h"
#include "engine/scenario/scenario_commands.h"

namespace sg {

namespace {

std::optional<std::string> checkReference(const std::string& word) {
  if (word.empty() || (word[0] != '@' && word[0] != '#')) return "`" + word + "` is not a reference (@Type.Field or #Name)";
  return std::nullopt;
}

[[maybe_unused]] const bool gTagCountCommand = ScenarioCommands::add(
    {"expect-tag-count", ScenarioCommand::Phase::Check, 3, 3, "expect-tag-count TARGET TAG REF",
     [](const std::vector<std::string>& a) -> std::optional<std::string> {
       if (auto bad = checkReference(a[0])) return bad;
       return checkReference(a[2]);
     },
     [](ScenarioContext& ctx, const std::vector<std::string>& a) {
       GameObject* root = ctx.resolve(a[0]).targetObject();
       if (!root) throw ScenarioFailure(a[0] + " names no object");
       int tagged = 0;
       root->visit([&](GameObject& o) { tagged += o.compareTag(a[1]) ? 1 : 0; });
       std::string expected = ctx.resolve(a[2]).text();
       if (!scenarioValuesEqual(std::to_string(tagged), expected))
         throw ScenarioFailure(a[0] + " holds " + std::to_string(tagged) + " objects tagged " + a[1] + ", but " + a[2] +
                               " is " + expected);
     }});

}  // namespace

}  // namespace sg
