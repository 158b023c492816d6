#include "game/access/calm_mode.h"

#include <memory>

#include "engine/core/calm_motion.h"
#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/grownups/grown_ups_settings.h"

namespace sg {

SG_CLASS_WIDE_STATE(CalmMode) {
  CalmMode::instance.reset();
  CalmMotion::set(false);
}

SG_REFLECT(CalmMode) { t.field("on", &CalmMode::on); }

namespace {
// Every game has one from its first scene: the switch may be set by the store or the device.
[[maybe_unused]] const bool gMadeAfterFirstScene = [] {
  SceneManager::afterFirstSceneLoad([] { CalmMode::ensure(); });
  return true;
}();
}  // namespace

CalmMode& CalmMode::ensure() {
  if (CalmMode* c = instance.get()) return *c;
  Scene& kept = Engine::get().world().persistentScene();
  GameObject& holder = kept.addRoot(std::make_unique<GameObject>("CalmMode"));
  return holder.addComponent<CalmMode>();
}

void CalmMode::awake() {
  instance = this;
  update();
}

void CalmMode::update() {
  // Read every frame: the corner, a scenario's setting or the device may change it any time.
  const bool calm = grown_ups::calmOn();
  if (calm != on) log::info(std::string("calm mode plays ") + (calm ? "on" : "off"));
  on = calm;
  CalmMotion::set(calm);
}

void CalmMode::onDestroy() {
  CalmMotion::set(false);
  if (instance.get() == this) instance.reset();
}

}  // namespace sg
