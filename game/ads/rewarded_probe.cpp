/*
 * Numbers each rewarded-ad request and matches the callback that arrives to that number in the
 * log.
 */
#include "game/ads/rewarded_probe.h"

#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/ads/ad_calls.h"

namespace sg {

SG_REFLECT(RewardedProbe) {
  t.field("successes", &RewardedProbe::successes);
  t.field("failures", &RewardedProbe::failures);
  t.field("asked", &RewardedProbe::asked);
  t.op("Ask", &RewardedProbe::Ask);
}

void RewardedProbe::Ask() {
  AdCalls* ads = AdCalls::instance;
  if (!ads) {
    log::info("RewardedProbe: no ad manager");
    return;
  }
  // Captured by value below, so a late callback still logs its own number after `asked` has moved
  // on.
  int call = ++asked;
  ads->ShowRewardedAd(
      [self = Ref<RewardedProbe>(this), call] {
        // If the probe was destroyed meanwhile the count is skipped, but the line is still logged.
        if (RewardedProbe* p = self.get()) ++p->successes;
        log::info("RewardedProbe: Success of call " + std::to_string(call));
      },
      [self = Ref<RewardedProbe>(this), call] {
        if (RewardedProbe* p = self.get()) ++p->failures;
        log::info("RewardedProbe: Fail of call " + std::to_string(call));
      });
}

}  // namespace sg
