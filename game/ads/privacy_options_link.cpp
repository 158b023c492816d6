/*
 * Keeps the link a button asked for in pending, so that one Pass() can serve both uses of the
 * gate.
 */
#include "game/ads/privacy_options_link.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/grownups/play_timer.h"
#include "game/menus/main_menu.h"

namespace sg {

SG_REFLECT(PrivacyOptionsLink) {
  t.field("pending", &PrivacyOptionsLink::pending);
  t.op("ForRate", &PrivacyOptionsLink::ForRate);
  t.op("ForGrownUps", &PrivacyOptionsLink::ForGrownUps);
  t.op("Pass", &PrivacyOptionsLink::Pass);
}

void PrivacyOptionsLink::Pass() {
  Link link = pending;
  // Back to the default before the link is followed, so a later pass without a request goes to
  // rating.
  pending = Link::Rate;
  if (link == Link::GrownUps) {
    Engine::get().scenes().open(PlayTimer::kCornerScene);
    return;
  }
  if (auto* menu = gameObject().getComponent<MainMenu>()) menu->rate_us();
}

}  // namespace sg
