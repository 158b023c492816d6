#include "game/audio/bg_sound_controller.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/grownups/grown_ups_settings.h"

namespace sg {

SG_REFLECT(BgSoundController) { t.field("ownTune", &BgSoundController::ownTune); }

void BgSoundController::awake() {
  if (instance && instance.get() != this) {
    // This part's tune, if it has another: the kept source switches to it (at once while it
    // plays; a source stopped on purpose, as GoodNight's, starts it when it plays again).
    auto* mine = gameObject().getComponent<AudioSource>();
    auto* kept = instance->gameObject().getComponent<AudioSource>();
    if (ownTune && mine && kept && !mine->clip.empty() && mine->clip != kept->clip) kept->clip = mine->clip;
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
