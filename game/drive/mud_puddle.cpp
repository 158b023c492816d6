#include "game/drive/mud_puddle.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/reflect/type_registry.h"
#include "game/audio/sound_manager.h"
#include "game/garage/muddy_look.h"

namespace sg {

SG_REFLECT(MudPuddle) {
  t.field("splash", &MudPuddle::splash);
  t.field("sound", &MudPuddle::sound);
  t.property<bool>("splashed", [](const MudPuddle& p) { return p.splashed(); });
}

void MudPuddle::onTriggerEnter(Collider2D& other) {
  if (splashed_) return;
  GameObject& o = other.gameObject();
  MuddyLook* look = nullptr;
  if (o.name() == "Stopper") {  // a car's body outline, as the course's other pickups know it
    if (Transform* body = o.transform().parent()) look = body->gameObject().getComponent<MuddyLook>();
  } else if (o.compareTag("Plane")) {  // a plane's body; its picture is a child
    look = o.getComponentInChildren<MuddyLook>();
  }
  if (!look) return;
  splashed_ = true;
  look->Splash();
  if (splash) splash->play();
  if (SoundManager* s = SoundManager::instance.get(); s && !sound.empty()) s->PlayEffectNamed(sound);
}

}  // namespace sg
