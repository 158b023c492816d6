// The ad manager's rewarded ad: the mobile SDK's, with the video SDK's placement standing in,
// the caller's callbacks, and the one answer for a video button that cannot play.
#include "engine/log/log.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

void AdCalls::CreateAndLoadRewardedAd() {
  rewardedAd.drop();
  log::info("Loading the rewarded ad.");
  if (!AdConsentGate::allows("request rewarded")) return;
  ads::RewardedAd::load(Admob_Rewarded_Android, ads::AdRequest{},
                        [self = Ref<AdCalls>(this)](std::shared_ptr<ads::RewardedAd> ad,
                                                    std::optional<ads::LoadAdError> error) {
                          AdCalls* s = self.get();
                          if (!s) return;
                          if (ad && !error) {
                            if (!AdConsentGate::allows("keep a loaded rewarded ad")) return ad->destroy();
                            log::info("Rewarded ad loaded with response : ");
                            s->rewardedAd.hold(ad);
                            s->isRewardedAdLoaded = true;
                            ad->onAdFullScreenContentClosed = s->whileAlive([](AdCalls& a) {
                              a.rewardedAd.showing = false;
                              a.CreateAndLoadRewardedAd();
                              log::info("Rewarded ad full screen content closed.");
                            });
                            return;
                          }
                          log::error("Rewarded ad failed to load an ad with error : " +
                                     (error ? error->message : std::string("no ad")));
                          s->isRewardedAdLoaded = false;
                          s->retryLoad(s->rewardedAd.retry, "rewarded ad", &AdCalls::CreateAndLoadRewardedAd);
                        });
}

void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  try {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    log::info("Adcall Show Rewarded Video Called");
    // A video on screen pays whoever asked last, as before.
    if (rewardedAd.showing) return;
    if (isRewardedAdLoaded && rewardedAd.ready()) {
      rewardedAd.showing = true;
      rewardedAd->onAdFullScreenContentFailed = [self = Ref<AdCalls>(this)](const ads::AdError& e) {
        if (AdCalls* s = self.get()) s->rewardedVideoCannotPlay(e.message);
      };
      rewardedAd->show([self = Ref<AdCalls>(this)](const ads::Reward&) {
        AdCalls* s = self.get();
        if (!s) return;
        if (s->successAction) s->successAction();
        log::info("Rewarded Ad Reward Given");
      });
      if (rewardedAd.showing) log::info("Admob Can Show Rewarded true");
      return;
    }
    // Nothing of the mobile SDK to show (not loaded, or the next one still loading): the
    // video SDK stands in, and when it cannot either, the caller hears so.
    log::info("Inside Vexa Rewarded Show");
    if (ads::VideoAds::isInitialized() && AdConsentGate::allows("show video placement " + myRewPlacementId)) {
      ads::VideoAds::show(myRewPlacementId, this);
      log::info("Vexa Rewarded Show");
    } else {
      rewardedVideoCannotPlay(ads::VideoAds::isInitialized() ? "ads may not be requested"
                                                             : "the video ads SDK is not initialised");
      CreateAndLoadRewardedAd();
      log::info("Inside Vexa Rewarded Failed");
    }
  } catch (const std::exception& e) {
    log::info(e.what());
    log::info("Inside Show Rewarded Exception");
    rewardedVideoCannotPlay(e.what());
  }
}

void AdCalls::rewardedVideoCannotPlay(const std::string& why) {
  log::info("Rewarded video cannot play: " + why);
  rewardedAd.showing = false;
  // The caller hears once; a late reward from this attempt pays nobody.
  auto fail = std::move(failAction);
  failAction = nullptr;
  successAction = nullptr;
  if (fail) fail();
}

}  // namespace sg
