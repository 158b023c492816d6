#include "game/ads/privacy_options_link.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/ads/ad_calls.h"
#include "game/menus/main_menu.h"

namespace sg {

namespace {
constexpr const char* kGrownUpsScene = "GrownUps";
}  // namespace

SG_REFLECT(PrivacyOptionsLink) {
  t.field("pending", &PrivacyOptionsLink::pending);
  t.op("ForRate", &PrivacyOptionsLink::ForRate);
  t.op("ForAdChoices", &PrivacyOptionsLink::ForAdChoices);
  t.op("ForGrownUps", &PrivacyOptionsLink::ForGrownUps);
  t.op("Pass", &PrivacyOptionsLink::Pass);
}

void PrivacyOptionsLink::Pass() {
  Link link = pending;
  pending = Link::Rate;
  if (link == Link::AdChoices) {
    if (AdCalls* ads = AdCalls::instance) ads->OpenPrivacyOptions();
    else log::info("Ad choices: no ad manager in this run");
    return;
  }
  if (link == Link::GrownUps) {
    Engine::get().scenes().open(kGrownUpsScene);
    return;
  }
  if (auto* menu = gameObject().getComponent<MainMenu>()) menu->rate_us();
}

}  // namespace sg
