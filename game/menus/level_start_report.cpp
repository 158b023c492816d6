#include "game/menus/level_start_report.h"

#include "engine/core/class_wide_state.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace sg {

namespace {
LevelStartReport::Sink& sink() {
  static LevelStartReport::Sink current;
  return current;
}
}  // namespace

// The analytics layer connects once per run; each unit test starts unconnected.
SG_CLASS_WIDE_STATE(LevelStartReport) { LevelStartReport::disconnect(); }

void LevelStartReport::connect(Sink s) { sink() = std::move(s); }

void LevelStartReport::disconnect() { sink() = nullptr; }

void LevelStartReport::send(const std::string& SceneSequnce) {
  // Always in the debug log, so a run shows its level starts whatever analytics does with them.
  log::debug("level start \"" + SceneSequnce + "\"" + (sink() ? "" : " (no analytics connected)"));
  if (!sink()) return;
  World::guard(nullptr, "level start report", [&] { sink()(SceneSequnce); });
}

}  // namespace sg
