#include "game/ads/ad_free_screen.h"

#include "engine/reflect/type_registry.h"
#include "game/ads/ad_calls.h"

namespace sg {

SG_REFLECT(AdFreeScreen) {}

// On creation, so no frame of the screen is drawn with a banner on it.
void AdFreeScreen::awake() {
  if (AdCalls* ads = AdCalls::instance) ads->KeepAdsAway(true);
}

void AdFreeScreen::onDestroy() {
  if (AdCalls* ads = AdCalls::instance) ads->KeepAdsAway(false);
}

}  // namespace sg
