/*
 * Asks the consent module afresh on each call and stores nothing, so a changed answer counts from
 * the next call.
 */
#include "game/ads/ad_consent_gate.h"

#include <string>

#include "engine/log/log.h"
#include "platform/mobile_ads/consent.h"

namespace sg {

bool AdConsentGate::open() { return ads::ConsentInformation::canRequestAds(); }

bool AdConsentGate::allows(std::string_view call) {
  if (open()) return true;
  log::debug("Ads: no consent, refused " + std::string(call));
  return false;
}

}  // namespace sg
