/*
 * Shows or hides a mud picture according to one store flag per vehicle. start finds the picture
 * and sets it from the flag; Splash turns both on. The vehicle's name, given or read through
 * VehicleStickers, picks the key, and without a store or a valid name the vehicle counts as not
 * muddy.
 */
#include "game/garage/muddy_look.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/store/store.h"
#include "engine/tween/tweens.h"
#include "game/garage/garage_keys.h"
#include "game/garage/vehicle_stickers.h"

namespace sg {

SG_REFLECT(MuddyLook) {
  t.field("mud", &MuddyLook::mud);
  t.field("vehicle", &MuddyLook::vehicle);
  t.property<bool>("muddy", [](const MuddyLook& m) { return m.muddy(); });
  t.op("Splash", &MuddyLook::Splash);
}

namespace garage {
bool isMuddy(const Store& store, std::string_view vehicle) { return store.getInt(muddyKey(vehicle)) == 1; }
void setMuddy(Store& store, std::string_view vehicle, bool muddy) {
  // Not muddy is kept as no key at all, so a washed vehicle and one that never met a puddle look
  // the same in the store.
  if (muddy) store.setInt(muddyKey(vehicle), 1);
  else if (store.hasKey(muddyKey(vehicle))) store.deleteKey(muddyKey(vehicle));
}
}  // namespace garage

std::string MuddyLook::vehicleName() const {
  if (!vehicle.empty()) return vehicle;
  // The same reading of the picture's name as the stickers'.
  if (auto* s = gameObject().getComponent<VehicleStickers>()) return s->vehicleName();
  return {};
}

bool MuddyLook::muddy() const {
  Engine& engine = Engine::get();
  const std::string name = vehicleName();
  return engine.hasStore() && garage::isVehicleName(name) && garage::isMuddy(engine.store(), name);
}

void MuddyLook::start() {
  // Splash may call this before the engine does, so a picture that is already set is kept.
  if (!mud) {
    Transform* child = transform().find("Mud");
    if (!child) throw std::runtime_error("MuddyLook on " + gameObject().path() + " has no mud picture: set `mud` or add a child \"Mud\"");
    mud.reset(&child->gameObject());
  }
  mud->setActive(muddy());
}

void MuddyLook::Splash() {
  if (!mud) start();
  Engine& engine = Engine::get();
  const std::string name = vehicleName();
  if (!garage::isVehicleName(name)) return;
  // Only a hidden picture fades in, from alpha 0 to 1; mud that already shows does not blink at
  // the next puddle.
  if (!mud->activeSelf()) {
    mud->setActive(true);
    if (auto* sr = mud->getComponent<SpriteRenderer>()) {
      sr->color.a = 0;
      tween::fade(*sr, 1, kSplashSeconds);
    }
  }
  // Written only on the change to muddy, so further puddles neither write nor log again.
  if (engine.hasStore() && !garage::isMuddy(engine.store(), name)) {
    garage::setMuddy(engine.store(), name, true);
    log::info("garage: " + name + " came back muddy");
  }
}

}  // namespace sg
