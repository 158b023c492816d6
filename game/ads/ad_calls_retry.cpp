// The ad manager's answers for a video button that cannot play, the growing wait before a
// failed full-screen load is tried again, and the gap between two interstitials (none in the
// first minutes of a run either, and the last one's time is kept across restarts).
#include <cmath>

#include "engine/core/engine.h"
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

std::optional<std::string> AdCalls::interstitialTooSoon() const {
  const double gap = interstitialGapSeconds;
  const std::string seconds = std::to_string(std::lround(gap)) + " s ago";
  const Time& t = Time::current();
  if (t.realTime < interstitialFirstSeconds)
    return "the game started less than " + std::to_string(std::lround(interstitialFirstSeconds)) + " s ago";
  if (lastInterstitialAt_ >= 0 && t.realTime - lastInterstitialAt_ < gap) return "one was shown less than " + seconds;
  // The last one of an earlier run: a restart never brings the next one sooner. A record far
  // in the future means the device's clock was set back; it is not kept to.
  Engine& engine = Engine::get();
  if (engine.hasStore()) {
    const double last = static_cast<double>(engine.store().getInt(kLastInterstitialKey)) / 1000;
    const double since = engine.clock().wallSeconds() - last;
    if (last > 0 && since < gap && since > -kClockSetBackSeconds) return "one was shown less than " + seconds;
  }
  return std::nullopt;
}

void AdCalls::interstitialShown() {
  lastInterstitialAt_ = Time::current().realTime;
  Engine& engine = Engine::get();
  if (engine.hasStore())
    engine.store().setInt(kLastInterstitialKey, static_cast<std::int64_t>(std::ceil(engine.clock().wallSeconds() * 1000)));
}

}  // namespace sg
