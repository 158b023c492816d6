// The ad manager's interstitial: the mobile SDK's, with the video SDK's placement standing in,
// never in the first minutes of a run nor closer together than the gap (kept across
// restarts).
#include <cmath>
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/time/time.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

void AdCalls::RequestInterstitial1() {
  interstitial1.drop();
  log::info("Loading the interstitial ad1.");
  if (!AdConsentGate::allows("request interstitial")) return;
  ads::InterstitialAd::load(Admob_Interstitial_Android, ads::AdRequest{},
                            [self = Ref<AdCalls>(this)](std::shared_ptr<ads::InterstitialAd> ad,
                                                        std::optional<ads::LoadAdError> error) {
                              AdCalls* s = self.get();
                              if (!s) return;
                              if (error || !ad) {
                                log::error("interstitial ad1 failed to load an ad with error : " +
                                           (error ? error->message : std::string("no ad")));
                                s->retryLoad(s->interstitial1.retry, "interstitial ad1", &AdCalls::RequestInterstitial1);
                                return;
                              }
                              // A refusal here ends the attempt: the ad is destroyed and retryLoad
                              // is not called.
                              if (!AdConsentGate::allows("keep a loaded interstitial")) return ad->destroy();
                              log::info("Interstitial ad1 loaded with response : ");
                              s->interstitial1.hold(ad);
                              ad->onAdFullScreenContentClosed = s->whileAlive([](AdCalls& a) {
                                log::info("Interstitial ad1 full screen content closed.");
                                a.RequestInterstitial1();
                              });
                            });
}

void AdCalls::showInterstitial() {
  try {
    // Holds the reason when it is too soon and is empty otherwise; asked first, so neither SDK's
    // ad gets past it here.
    if (auto why = interstitialTooSoon()) {
      log::info("No interstitial yet: " + *why);
      return;
    }
    if (interstitial1.ready()) {
      interstitial1->show();
      interstitialShown();
      return;
    }
    if (ads::VideoAds::isInitialized() && AdConsentGate::allows("show video placement " + myIntPlacementId)) {
      ads::VideoAds::show(myIntPlacementId, this);
    } else {
      log::info("No Interstital was Loaded");
      loadVexaInterstitial();
    }
    RequestInterstitial1();
    log::info("Admob not Loaded");
  } catch (const std::exception& e) {
    log::info(e.what());
  }
}

// Gives the reason an interstitial must wait, or nothing when it may show. The start of the run is
// checked first, then the last show of this run, then the stored record. With a gap of 90, a show
// at 200 s refuses one at 250 s (50 < 90), while at 290 s the second check lets it through, as 90
// is not below 90.
std::optional<std::string> AdCalls::interstitialTooSoon() const {
  const double gap = interstitialGapSeconds;
  const std::string seconds = std::to_string(std::lround(gap)) + " s ago";
  const Time& t = Time::current();
  if (t.realTime < interstitialFirstSeconds)
    return "the game started less than " + std::to_string(std::lround(interstitialFirstSeconds)) + " s ago";
  // A negative time means nothing has been shown in this run.
  if (lastInterstitialAt_ >= 0 && t.realTime - lastInterstitialAt_ < gap) return "one was shown less than " + seconds;
  // The last one of an earlier run: a restart never brings the next one sooner. A record far
  // in the future means the device's clock was set back; it is not kept to.
  Engine& engine = Engine::get();
  if (engine.hasStore()) {
    // Stored in milliseconds: 5000500 becomes 5000.5 s, and at 5030.5 s since is 30, which a gap
    // of 90 refuses. A record of zero or less counts as none.
    const double last = static_cast<double>(engine.store().getInt(kLastInterstitialKey)) / 1000;
    const double since = engine.clock().wallSeconds() - last;
    if (last > 0 && since < gap && since > -kClockSetBackSeconds) return "one was shown less than " + seconds;
  }
  return std::nullopt;
}

// Marks the show on two clocks: the running time serves this run, and the wall-clock record is
// what a later run can compare with.
void AdCalls::interstitialShown() {
  lastInterstitialAt_ = Time::current().realTime;
  Engine& engine = Engine::get();
  // Rounded up to a whole millisecond, so the record is not earlier than the time read: 12.3456 s
  // is kept as 12346.
  if (engine.hasStore())
    engine.store().setInt(kLastInterstitialKey, static_cast<std::int64_t>(std::ceil(engine.clock().wallSeconds() * 1000)));
}

}  // namespace sg
