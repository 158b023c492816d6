// The ad manager's answers for a video button that cannot play, the growing wait before a
// failed full-screen load is tried again, and the gap between two interstitials.
#include <cmath>

#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

void AdCalls::rewardedVideoCannotPlay(const std::string& why) {
  log::info("Rewarded video cannot play: " + why);
  rewardedShowing_ = false;
  // The caller hears once; a late reward from this attempt pays nobody.
  auto fail = std::move(failAction);
  failAction = nullptr;
  successAction = nullptr;
  if (fail) fail();
}

void AdCalls::retryLoad(LoadRetry& retry, const char* what, void (AdCalls::*load)()) {
  if (retry.waiting || !AdConsentGate::open()) return;
  double wait = retry.nextWait();
  retry.waiting = true;
  log::info(std::string("Loading the ") + what + " again in " + std::to_string(std::lround(wait)) + " s");
  startRoutine(loadAfter(wait, &retry, load));
}

Routine AdCalls::loadAfter(double seconds, LoadRetry* retry, void (AdCalls::*load)()) {
  co_await waitRealSeconds(seconds);
  retry->waiting = false;
  if (AdConsentGate::open()) (this->*load)();
}

bool AdCalls::interstitialTooSoon() const {
  return lastInterstitialAt_ >= 0 && Time::current().realTime - lastInterstitialAt_ < interstitialGapSeconds;
}

void AdCalls::interstitialShown() { lastInterstitialAt_ = Time::current().realTime; }

}  // namespace sg
