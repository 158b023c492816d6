#include "game/audio/bg_sound_controller.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "game/grownups/grown_ups_settings.h"

namespace sg {

SG_REFLECT(BgSoundController) {}

void BgSoundController::awake() {
  if (instance && instance.get() != this) {
    // Inactive first, so the newcomer's own music source never starts.
    gameObject().setActive(false);
    destroy(gameObject());
    return;
  }
  instance = this;
  Engine::get().world().keepAcrossScenes(gameObject());
  grown_ups::applySoundSwitches();  // before the music's first note
}

}  // namespace sg
