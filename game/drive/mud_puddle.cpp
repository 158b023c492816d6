#include "game/drive/mud_puddle.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "game/audio/sound_manager.h"
#include "game/garage/muddy_look.h"

namespace sg {

SG_REFLECT(MudPuddle) {
  t.field("splash", &MudPuddle::splash);
  t.property<bool>("splashed", [](const MudPuddle& p) { return p.splashed(); });
}

void MudPuddle::onTriggerEnter(Collider2D& other) {
  // The car's body outline, named "Stopper" as the course's other pickups know it.
  if (splashed_ || other.gameObject().name() != "Stopper") return;
  Transform* body = other.transform().parent();
  MuddyLook* look = body ? body->gameObject().getComponent<MuddyLook>() : nullptr;
  if (!look) return;
  splashed_ = true;
  look->Splash();
  if (splash) splash->play();
  if (SoundManager* sound = SoundManager::instance.get()) sound->PlayEffectNamed("splash");
}

}  // namespace sg
