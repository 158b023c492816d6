// The growing wait before a failed full-screen load is tried again.
#include <cmath>
#include "engine/log/log.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

void AdCalls::retryLoad(LoadRetry& retry, const char* what, void (AdCalls::*load)()) {
  // One wait at a time for each retry state: a second failure meanwhile adds no second load.
  if (retry.waiting || !AdConsentGate::open()) return;
  double wait = retry.nextWait();
  retry.waiting = true;
  log::info(std::string("Loading the ") + what + " again in " + std::to_string(std::lround(wait)) + " s");
  startRoutine(loadAfter(wait, &retry, load));
}

Routine AdCalls::loadAfter(double seconds, LoadRetry* retry, void (AdCalls::*load)()) {
  co_await waitRealSeconds(seconds);
  // Cleared before the load, so that if it fails in turn retryLoad can start the next wait;
  // consent is asked again because it may have changed meanwhile.
  retry->waiting = false;
  if (AdConsentGate::open()) (this->*load)();
}

}  // namespace sg
