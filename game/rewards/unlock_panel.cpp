/*
 * Closes the panel's own object from update, which polls two things each frame: whether the lock
 * is gone or inactive, and whether Escape was released.
 */
#include "game/rewards/unlock_panel.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/audio/sound_manager.h"

namespace sg {

SG_REFLECT(UnlockPanel) {
  t.field("lock", &UnlockPanel::lock).required();
  t.op("Close", &UnlockPanel::Close);
}

void UnlockPanel::onEnable() { SoundManager::current().PlayEffectNamed("click"); }

void UnlockPanel::update() {
  // A lock reference that is empty counts as unlocked too, so the panel does not stay open for a
  // card without a lock.
  if (!lock || !lock->activeSelf()) {
    log::info("unlock panel: " + gameObject().name() + " is unlocked, the panel closes");
    Close();
  } else if (Input::current().keyReleasedThisFrame(Key::Escape)) {
    Close();
  }
}

void UnlockPanel::Close() { gameObject().setActive(false); }

}  // namespace sg
