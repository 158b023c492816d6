#include "game/menus/level_start_report.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace sg {

namespace {
LevelStartReport::Sink& sink() {
  static LevelStartReport::Sink current;
  return current;
}
}  // namespace

void LevelStartReport::connect(Sink s) { sink() = std::move(s); }

void LevelStartReport::disconnect() { sink() = nullptr; }

void LevelStartReport::send(const std::string& SceneSequnce) {
  if (!sink()) {
    log::debug("level start \"" + SceneSequnce + "\" (no analytics connected)");
    return;
  }
  World::guard(nullptr, "level start report", [&] { sink()(SceneSequnce); });
}

}  // namespace sg
