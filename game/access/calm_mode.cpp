/*
 * Copies the grown-ups' calm setting into the engine's CalmMotion, before each scene load through
 * a hook registered during static initialisation, and whenever apply is called directly.
 */
#include "game/access/calm_mode.h"

#include <string>

#include "engine/core/calm_motion.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/grownups/grown_ups_settings.h"

namespace sg::calm_mode {

namespace {
[[maybe_unused]] const bool gBeforeEachScene = [] {
  SceneManager::beforeEachSceneLoad(apply);
  return true;
}();
}  // namespace

void apply() {
  const bool calm = grown_ups::calmOn();
  if (calm != CalmMotion::on()) log::info(std::string("calm mode plays ") + (calm ? "on" : "off"));
  CalmMotion::set(calm);
}

}  // namespace sg::calm_mode
