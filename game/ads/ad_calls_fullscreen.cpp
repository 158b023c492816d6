// The ad manager's full-screen formats: the interstitial with the video SDK as fallback, the
// rewarded ad with its fallback and the caller's callbacks, the app-open ad, and what the
// video SDK's notifications do.
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

// --- interstitial --------------------------------------------------------------------------

void AdCalls::RequestInterstitial1() {
  // The held ad is destroyed before consent is asked, so a refused request leaves the slot empty
  // and not filled with an old ad.
  if (interstitial1) {
    interstitial1->destroy();
    interstitial1.reset();
  }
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
                                // Hands this same method to retryLoad, which runs it again after a
                                // wait, so loads keep being tried while consent holds.
                                s->retryLoad(s->interstitialRetry_, "interstitial ad1", &AdCalls::RequestInterstitial1);
                                return;
                              }
                              // Consent is asked a second time because it may have changed while
                              // the ad was loading. A refusal destroys the ad and schedules no
                              // retry.
                              if (!AdConsentGate::allows("keep a loaded interstitial")) return ad->destroy();
                              s->interstitialRetry_.succeeded();
                              log::info("Interstitial ad1 loaded with response : ");
                              s->interstitial1 = ad;
                              ad->onAdFullScreenContentClosed = s->whileAlive([](AdCalls& a) {
                                log::info("Interstitial ad1 full screen content closed.");
                                a.RequestInterstitial1();
                              });
                            });
}

// Tries the mobile ad first and then the video placement. When neither can be shown now, both are
// requested for a later call, and nothing is shown when they arrive.
void AdCalls::showInterstitial() {
  try {
    if (interstitialTooSoon()) {
      log::info("No interstitial yet: one was shown less than " + std::to_string(std::lround(interstitialGapSeconds)) +
                " s ago");
      return;
    }
    if (interstitial1 && interstitial1->canShowAd()) {
      interstitial1->show();
      // The mobile show is counted at once; a video one is counted in OnVexaAdsShowStart, so a
      // video that fails to start does not use up the gap.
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

// --- video SDK placements ------------------------------------------------------------------

void AdCalls::loadVexaInterstitial() {
  // Passing this as the listener brings the outcome to OnVexaAdsAdLoaded or OnVexaAdsFailedToLoad,
  // which tell the placements apart by id.
  if (AdConsentGate::allows("request video placement " + myIntPlacementId)) ads::VideoAds::load(myIntPlacementId, this);
}

void AdCalls::loadVexaRewarded() {
  if (AdConsentGate::allows("request video placement " + myRewPlacementId)) ads::VideoAds::load(myRewPlacementId, this);
}

// Goes to the video placement without asking interstitialTooSoon; the show still counts towards
// the gap once OnVexaAdsShowStart reports it.
void AdCalls::showVexaInterstitial() {
  try {
    if (!ads::VideoAds::isInitialized()) return;
    if (!AdConsentGate::allows("show video placement " + myIntPlacementId)) return;
    log::info("Showing Vexa Ad: " + VexaIdAndroid);
    ads::VideoAds::show(myIntPlacementId, this);
  } catch (const std::exception& e) {
    log::info(e.what());
  }
}

// Both placements are requested as soon as the SDK is ready, so a video can stand in before the
// mobile SDK has an ad.
void AdCalls::OnInitializationComplete() {
  log::info("VexaAds OnInitializationComplete");
  loadVexaInterstitial();
  loadVexaRewarded();
}

void AdCalls::OnInitializationFailed(ads::VideoInitializationError, const std::string&) {
  log::info("VexaAds OnInitializationFailed");
}

void AdCalls::OnVexaAdsAdLoaded(const std::string& placementId) {
  if (placementId == myIntPlacementId) vexaInterstitialRetry_.succeeded();
  if (placementId == myRewPlacementId) vexaRewardedRetry_.succeeded();
  log::info("VexaAds OnVexaAdsAdLoaded");
}

void AdCalls::OnVexaAdsFailedToLoad(const std::string& placementId, ads::VideoLoadError, const std::string&) {
  log::info("VexaAds OnVexaAdsFailedToLoad");
  if (placementId == myIntPlacementId)
    retryLoad(vexaInterstitialRetry_, "video interstitial", &AdCalls::loadVexaInterstitial);
  else if (placementId == myRewPlacementId)
    retryLoad(vexaRewardedRetry_, "video rewarded", &AdCalls::loadVexaRewarded);
}

void AdCalls::OnVexaAdsShowFailure(const std::string& placementId, ads::VideoShowError, const std::string& message) {
  log::info("VexaAds OnVexaAdsShowFailure");
  // An interstitial that fails to show has no caller waiting for an answer, so the rest concerns
  // the rewarded placement alone.
  if (placementId != myRewPlacementId) return;
  // Answers the caller through its fail callback before loading again. If a retry is already
  // waiting, that one does the load and a second is not started here.
  rewardedVideoCannotPlay(message);
  // Nothing was ready: have one ready for the next press.
  if (!vexaRewardedRetry_.waiting) loadVexaRewarded();
}

void AdCalls::OnVexaAdsShowStart(const std::string& placementId) {
  if (placementId == myIntPlacementId) interstitialShown();
  // From here until OnVexaAdsShowComplete clears it, ShowRewardedAd swaps the callbacks but starts
  // no second video.
  if (placementId == myRewPlacementId) rewardedShowing_ = true;
  log::info("VexaAds OnVexaAdsShowStart");
}

void AdCalls::OnVexaAdsShowClick(const std::string&) { log::info("VexaAds OnVexaAdsShowClick"); }

void AdCalls::OnVexaAdsShowComplete(const std::string& placementId, ads::VideoShowCompletionState) {
  // The completion state is not looked at: a skipped rewarded video still rewards.
  if (placementId == myIntPlacementId) {
    loadVexaInterstitial();
    log::info("Vexa Int completed");
  } else if (placementId == myRewPlacementId) {
    // Cleared before the callback, so the reward code does not run while a video still counts as
    // showing.
    rewardedShowing_ = false;
    // The callback is empty when the caller passed none or the attempt was already answered as
    // failed, and calling an empty std::function throws.
    if (successAction) successAction();
    loadVexaRewarded();
    log::info("Vexa Rew completed");
  }
  log::info("VexaAds OnVexaAdsShowComplete");
}

// --- rewarded ------------------------------------------------------------------------------

void AdCalls::CreateAndLoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->destroy();
    rewardedAd.reset();
  }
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
                            s->rewardedRetry_.succeeded();
                            s->rewardedAd = ad;
                            s->isRewardedAdLoaded = true;
                            // Closing frees the flag and loads the next ad but pays nothing: the
                            // reward comes from the callback given to show().
                            ad->onAdFullScreenContentClosed = s->whileAlive([](AdCalls& a) {
                              a.rewardedShowing_ = false;
                              a.CreateAndLoadRewardedAd();
                              log::info("Rewarded ad full screen content closed.");
                            });
                            return;
                          }
                          log::error("Rewarded ad failed to load an ad with error : " +
                                     (error ? error->message : std::string("no ad")));
                          s->isRewardedAdLoaded = false;
                          s->retryLoad(s->rewardedRetry_, "rewarded ad", &AdCalls::CreateAndLoadRewardedAd);
                        });
}

// Answers through one pair of stored callbacks. A second call during a video replaces both, so if
// A is watching and B asks, the reward runs B's Success and A hears nothing.
void AdCalls::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  try {
    successAction = std::move(Success);
    failAction = std::move(Fail);
    log::info("Adcall Show Rewarded Video Called");
    // A video on screen pays whoever asked last, as before.
    if (rewardedShowing_) return;
    // isRewardedAdLoaded stays true while a replacement is loading, since CreateAndLoadRewardedAd
    // empties the slot without resetting it; the pointer and canShowAd() must therefore be checked
    // too.
    if (isRewardedAdLoaded && rewardedAd && rewardedAd->canShowAd()) {
      // Raised before show(), so a callback that runs inside that call finds it set and may clear
      // it.
      rewardedShowing_ = true;
      rewardedAd->onAdFullScreenContentFailed = [self = Ref<AdCalls>(this)](const ads::AdError& e) {
        if (AdCalls* s = self.get()) s->rewardedVideoCannotPlay(e.message);
      };
      rewardedAd->show([self = Ref<AdCalls>(this)](const ads::Reward&) {
        AdCalls* s = self.get();
        if (!s) return;
        if (s->successAction) s->successAction();
        log::info("Rewarded Ad Reward Given");
      });
      // Read again because show() may already have run a handler that cleared it.
      if (rewardedShowing_) log::info("Admob Can Show Rewarded true");
      return;
    }
    // Nothing of the mobile SDK to show (not loaded, or the next one still loading): the
    // video SDK stands in, and when it cannot either, the caller hears so.
    log::info("Inside Vexa Rewarded Show");
    if (ads::VideoAds::isInitialized() && AdConsentGate::allows("show video placement " + myRewPlacementId)) {
      // rewardedShowing_ is not set here; OnVexaAdsShowStart sets it once the video really starts,
      // and a failure comes back through OnVexaAdsShowFailure.
      ads::VideoAds::show(myRewPlacementId, this);
      log::info("Vexa Rewarded Show");
    } else {
      rewardedVideoCannotPlay(ads::VideoAds::isInitialized() ? "ads may not be requested"
                                                             : "the video ads SDK is not initialised");
      // The caller has its answer by now; this request is for the next press.
      CreateAndLoadRewardedAd();
      log::info("Inside Vexa Rewarded Failed");
    }
  } catch (const std::exception& e) {
    log::info(e.what());
    log::info("Inside Show Rewarded Exception");
    // An exception also counts as an attempt that cannot play, so the caller's fail callback runs
    // and its button is not left waiting.
    rewardedVideoCannotPlay(e.what());
  }
}

// --- app-open ------------------------------------------------------------------------------

void AdCalls::LoadAppOpenAd() {
  if (!appOpenAllowed) return;  // a child audience: the format stays off
  if (appOpenAd) {
    appOpenAd->destroy();
    appOpenAd.reset();
  }
  log::info("Loading the app open ad.");
  if (!AdConsentGate::allows("request app-open")) return;
  ads::AppOpenAd::load(Admob_App_Open_ID1, ads::ScreenOrientation::LandscapeLeft, ads::AdRequest{},
                       [self = Ref<AdCalls>(this)](std::shared_ptr<ads::AppOpenAd> ad,
                                                   std::optional<ads::LoadAdError> error) {
                         AdCalls* s = self.get();
                         if (!s) return;
                         if (error || !ad) {
                           log::error("app open ad failed to load an ad with error : " +
                                      (error ? error->message : std::string("no ad")));
                           // No retryLoad here, unlike the interstitial and rewarded ads: the
                           // format tries again from ShowAppOpenAd.
                           return;
                         }
                         if (!AdConsentGate::allows("keep a loaded app-open ad")) return ad->destroy();
                         log::info("App open ad loaded with response : ");
                         s->appOpenAd = ad;
                         ad->onAdFullScreenContentClosed = s->whileAlive([](AdCalls& a) {
                           a.appOpenShowing_ = false;
                           log::info("App open ad full screen content closed.");
                           a.LoadAppOpenAd();
                         });
                         // Wrapped apart from the handler because that one also receives the
                         // error; it clears the flag and leaves the next load to ShowAppOpenAd.
                         auto notShowing = s->whileAlive([](AdCalls& a) { a.appOpenShowing_ = false; });
                         ad->onAdFullScreenContentFailed = [notShowing](const ads::AdError& e) {
                           notShowing();
                           log::error("App open ad failed to open full screen content with error : " + e.message);
                         };
                       });
}

// Both refusals are checked at the moment of showing, as the player may have left the first scene
// or opened a full-screen ad while this one loaded.
bool AdCalls::appOpenMayShowNow() const {
  if (Engine::get().scenes().activeName() != firstScene_) {
    log::info("App open ad not shown: it belongs to the splash, and " + Engine::get().scenes().activeName() +
              " is open");
    return false;
  }
  if (ads::MobileAds::fullScreenContentShowing()) {
    log::info("App open ad not shown: another window is on the screen");
    return false;
  }
  return true;
}

// The null test comes first, so canShowAd() is not called on an empty slot before the first load
// or after a refused one.
bool AdCalls::IsAppOpenAdAvailable() const { return appOpenAd && appOpenAd->canShowAd(); }

void AdCalls::ShowAppOpenAd() {
  if (!appOpenAllowed) return;
  if (!appOpenMayShowNow()) return;
  if (IsAppOpenAdAvailable()) {
    log::info("Showing app open ad.");
    appOpenShowing_ = true;
    appOpenAd->show();
    return;
  }
  log::error("App open ad is not ready yet.");
  // Loads for a later call; this one ends without an ad.
  LoadAppOpenAd();
}

}  // namespace sg
