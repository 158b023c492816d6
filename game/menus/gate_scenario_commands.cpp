// gate_scenario_commands.cpp — scenario lines that answer the open grown-ups' gate through
// its own keys, as a finger would:
//   gate pass           the right answer, as a grown-up reads it
//   gate fail           a wrong first digit
//   gate type DIGITS    those keys one after another, stopping quietly once the gate closes
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/scenario/scenario_commands.h"
#include "game/menus/parent_gate.h"

namespace sg {

namespace {

// The gate whose panel is open, in the open scene or among the kept objects.
ParentGate* openGate(Engine& engine) {
  ParentGate* found = nullptr;
  auto look = [&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    if (auto* gate = o.getComponent<ParentGate>(); gate && gate->isOpen()) found = gate;
  };
  if (Scene* scene = engine.scenes().active()) scene->visit(look);
  engine.world().persistentScene().visit(look);
  return found;
}

ParentGate& requireOpenGate(ScenarioContext& ctx) {
  ParentGate* gate = openGate(ctx.engine());
  if (!gate) throw ScenarioFailure("no grown-ups' gate is open");
  return *gate;
}

// Taps the key of `digit` on the gate's pad; false when the pad is not there to tap.
bool tapKey(ScenarioContext& ctx, ParentGate& gate, int digit) {
  if (!gate.quiz || !gate.quiz->activeInHierarchy()) return false;
  Transform* key = gate.quiz->transform().find("Keys/Key" + std::to_string(digit));
  if (!key) throw ScenarioFailure("the open gate has no key " + std::to_string(digit));
  auto at = ScenarioCommands::screenPointOf(key->gameObject());
  if (!at) throw ScenarioFailure("the gate's key " + std::to_string(digit) + " has no place on the screen");
  Input& in = Input::current();
  in.feedPointerMove(*at);
  in.feedPointerDown(*at);
  ctx.frame();
  in.feedPointerUp(*at);
  ctx.frame();
  return true;
}

std::optional<std::string> check(const std::vector<std::string>& a) {
  if (a[0] == "pass" || a[0] == "fail") {
    if (a.size() != 1) return "`gate " + a[0] + "` takes nothing after it";
    return std::nullopt;
  }
  if (a[0] == "type") {
    if (a.size() != 2 || a[1].empty() || a[1].find_first_not_of("0123456789") != std::string::npos)
      return std::string("`gate type` takes one word of digits 0 to 9, as in `gate type 4071`");
    return std::nullopt;
  }
  return "the gate command must be `pass`, `fail` or `type DIGITS`, got `" + a[0] + "`";
}

void run(ScenarioContext& ctx, const std::vector<std::string>& a) {
  if (a[0] == "type") {
    for (char c : a[1]) {
      ParentGate* gate = openGate(ctx.engine());
      if (!gate || !tapKey(ctx, *gate, c - '0')) return;
    }
    return;
  }
  ParentGate& gate = requireOpenGate(ctx);
  if (gate.resting()) throw ScenarioFailure("the open gate is resting after three wrong answers: no keys to press");
  const std::string answer = gate.expectedAnswer();
  if (a[0] == "fail") {
    tapKey(ctx, gate, (answer[0] - '0' + 1) % 10);
    return;
  }
  for (char c : answer) {
    ParentGate* still = openGate(ctx.engine());
    if (still != &gate) throw ScenarioFailure("the gate closed before the whole answer " + answer + " was typed");
    tapKey(ctx, gate, c - '0');
  }
  if (gate.isOpen()) throw ScenarioFailure("the gate is still open after its answer " + answer + " was typed");
}

[[maybe_unused]] const bool gGateCommand = ScenarioCommands::add(
    {"gate", ScenarioCommand::Phase::Input, 1, 2, "gate pass|fail|type DIGITS", check, run});

}  // namespace

}  // namespace sg
