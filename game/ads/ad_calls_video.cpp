// The ad manager's placements of the video ads SDK (its interstitial and rewarded, the
// stand-ins for the mobile SDK's) and what that SDK's notifications do.
#include "engine/log/log.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

// Consent is asked on every load, retries included, since retryLoad is handed this same method. A
// refused request never reaches the SDK, and nothing here schedules another.
void AdCalls::loadVexaInterstitial() {
  if (AdConsentGate::allows("request video placement " + myIntPlacementId)) ads::VideoAds::load(myIntPlacementId, this);
}

void AdCalls::loadVexaRewarded() {
  if (AdConsentGate::allows("request video placement " + myRewPlacementId)) ads::VideoAds::load(myRewPlacementId, this);
}

// Does nothing until the SDK is initialised, then asks for consent again, which may have been
// withdrawn since the ad was loaded. A std::exception ends here as a log line, so the caller
// carries on.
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

// Requests both placements, each passing the consent gate by itself.
void AdCalls::OnInitializationComplete() {
  log::info("VexaAds OnInitializationComplete");
  loadVexaInterstitial();
  loadVexaRewarded();
}

void AdCalls::OnInitializationFailed(ads::VideoInitializationError, const std::string&) {
  log::info("VexaAds OnInitializationFailed");
}

// Clears the failure count of the matching placement, so its next failure starts again from the 5
// s wait.
void AdCalls::OnVexaAdsAdLoaded(const std::string& placementId) {
  if (placementId == myIntPlacementId) vexaInterstitialRetry_.succeeded();
  if (placementId == myRewPlacementId) vexaRewardedRetry_.succeeded();
  log::info("VexaAds OnVexaAdsAdLoaded");
}

// Each placement has its own failure count, so one that keeps failing does not lengthen the
// other's wait. LoadRetry's successive waits are 5, 10, 20, 40 and 80 s; the sixth doubles to 160
// and is cut to 120.
void AdCalls::OnVexaAdsFailedToLoad(const std::string& placementId, ads::VideoLoadError, const std::string&) {
  log::info("VexaAds OnVexaAdsFailedToLoad");
  if (placementId == myIntPlacementId)
    retryLoad(vexaInterstitialRetry_, "video interstitial", &AdCalls::loadVexaInterstitial);
  else if (placementId == myRewPlacementId)
    retryLoad(vexaRewardedRetry_, "video rewarded", &AdCalls::loadVexaRewarded);
}

void AdCalls::OnVexaAdsShowFailure(const std::string& placementId, ads::VideoShowError, const std::string& message) {
  log::info("VexaAds OnVexaAdsShowFailure");
  // A failed interstitial ends with the log line; the steps below are for the rewarded placement.
  if (placementId != myRewPlacementId) return;
  rewardedVideoCannotPlay(message);
  // Nothing was ready: have one ready for the next press.
  if (!vexaRewardedRetry_.waiting) loadVexaRewarded();
}

void AdCalls::OnVexaAdsShowStart(const std::string& placementId) {
  if (placementId == myIntPlacementId) interstitialShown();
  if (placementId == myRewPlacementId) rewardedAd.showing = true;
  log::info("VexaAds OnVexaAdsShowStart");
}

void AdCalls::OnVexaAdsShowClick(const std::string&) { log::info("VexaAds OnVexaAdsShowClick"); }

void AdCalls::OnVexaAdsShowComplete(const std::string& placementId, ads::VideoShowCompletionState) {
  // The completion state is not looked at: a skipped rewarded video still rewards.
  if (placementId == myIntPlacementId) {
    loadVexaInterstitial();
    log::info("Vexa Int completed");
  } else if (placementId == myRewPlacementId) {
    // Cleared before successAction runs, so the action already finds the ad marked as off screen.
    rewardedAd.showing = false;
    if (successAction) successAction();
    loadVexaRewarded();
    log::info("Vexa Rew completed");
  }
  log::info("VexaAds OnVexaAdsShowComplete");
}

}  // namespace sg
