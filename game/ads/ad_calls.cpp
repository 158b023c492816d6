// The ad manager's fields, its single-instance rule, start-up with consent and retry, the ad
// inspector and the privacy options form.
#include "game/ads/ad_calls.h"

#include "engine/core/class_wide_state.h"
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/ads/ad_consent_gate.h"
#include "game/ads/game_constants.h"
#include "game/ads/loading.h"

namespace sg {

SG_REFLECT(AdCalls) {
  t.field("initializedCalled", &AdCalls::initializedCalled);
  t.field("VexaIdAndroid", &AdCalls::VexaIdAndroid);
  t.field("myRewPlacementId", &AdCalls::myRewPlacementId);
  t.field("myIntPlacementId", &AdCalls::myIntPlacementId);
  t.field("Admob_Banner_Android1", &AdCalls::Admob_Banner_Android1);
  t.field("Admob_Banner_Android2", &AdCalls::Admob_Banner_Android2);
  t.field("Admob_Interstitial_Android", &AdCalls::Admob_Interstitial_Android);
  t.field("Admob_Big_Banner_Android", &AdCalls::Admob_Big_Banner_Android);
  t.field("Admob_Rewarded_Android", &AdCalls::Admob_Rewarded_Android);
  t.field("Admob_App_Open_ID1", &AdCalls::Admob_App_Open_ID1);
  t.field("_bannerType", &AdCalls::_bannerType);
  t.field("_bannerPosition1", &AdCalls::_bannerPosition1);
  t.field("_bannerPosition2", &AdCalls::_bannerPosition2);
  t.field("TestAds", &AdCalls::TestAds);
  t.field("TwoBanners", &AdCalls::TwoBanners);
  t.field("_consentController", &AdCalls::_consentController);
  t.field("isRewardedAdLoaded", &AdCalls::isRewardedAdLoaded);
  t.field("isBigBannerLoaded", &AdCalls::isBigBannerLoaded);
  t.field("interstitialFirstSeconds", &AdCalls::interstitialFirstSeconds);
  t.field("interstitialGapSeconds", &AdCalls::interstitialGapSeconds);
  // A static member, so it is registered for the class and not per object.
  t.classField("appOpenAllowed", &AdCalls::appOpenAllowed);
  t.op("InitializeRemainingAds", &AdCalls::InitializeRemainingAds);
  t.op("OpenAdInspector", &AdCalls::OpenAdInspector);
  t.op("OpenPrivacyOptions", &AdCalls::OpenPrivacyOptions);
  t.op("RequestBigBanner", &AdCalls::RequestBigBanner);
  t.op("showBigBanner", &AdCalls::showBigBanner);
  t.op("hideBigBanner", &AdCalls::hideBigBanner);
  t.op("RemoveBanner", &AdCalls::RemoveBanner);
  t.op("ShowBanner", &AdCalls::ShowBanner);
  t.op("showInterstitial", &AdCalls::showInterstitial);
  t.op("loadVexaInterstitial", &AdCalls::loadVexaInterstitial);
  t.op("loadVexaRewarded", &AdCalls::loadVexaRewarded);
  t.op("showVexaInterstitial", &AdCalls::showVexaInterstitial);
  t.op("CreateAndLoadRewardedAd", &AdCalls::CreateAndLoadRewardedAd);
  t.op("LoadAppOpenAd", &AdCalls::LoadAppOpenAd);
  t.op("ShowAppOpenAd", &AdCalls::ShowAppOpenAd);
}

SG_CLASS_WIDE_STATE(AdCalls) { AdCalls::appOpenAllowed = false; }

// The wrapper keeps a Ref and not a bare pointer, so running it after the component is destroyed
// does nothing. It schedules nothing itself: callers hand the result to the main thread's queue.
std::function<void()> AdCalls::whileAlive(std::function<void(AdCalls&)> fn) {
  return [self = Ref<AdCalls>(this), fn = std::move(fn)] {
    if (AdCalls* s = self.get()) fn(*s);
  };
}

void AdCalls::awake() {
  Engine::get().world().keepAcrossScenes(gameObject());
  if (instance && instance != this) {
    // A later copy arrived with another scene: the first one stays in charge.
    destroy(gameObject());
    // Leaving here keeps instance pointing at the first copy; start and onDestroy compare against
    // it, so the copy neither starts the SDKs nor clears the pointer.
    return;
  }
  instance = this;
}

void AdCalls::start() {
  if (instance != this) return;
  firstScene_ = Engine::get().scenes().activeName();
  // The test units must replace the real ones before consent and start-up below, because the loads
  // that follow start-up come after this point.
  if (TestAds) {
    Admob_Interstitial_Android = kTestInterstitial;
    Admob_Banner_Android1 = Admob_Banner_Android2 = Admob_Big_Banner_Android = kTestBanner;
    Admob_Rewarded_Android = kTestRewarded;
    Admob_App_Open_ID1 = kTestAppOpen;
  }
  ads::MobileAds::setiOSAppPauseOnBackground(true);
  ads::MobileAds::raiseAdEventsOnMainThread(true);
  // Every request is for a child audience, whatever the consent says.
  ads::MobileAds::setRequestConfiguration({.testDeviceIds = TestDeviceIds,
                                           .tagForChildDirectedTreatment = true,
                                           .tagForUnderAgeOfConsent = true,
                                           .maxAdContentRating = "G"});
  ads::VideoAds::setAudience({.childDirected = true, .underAgeOfConsent = true});
  // Online, an earlier run's answer waits for the consent refresh: when the form is required
  // again, that answer no longer counts and nothing starts until a grown-up has answered.
  // Offline it is all there is.
  if (ads::ConsentInformation::canRequestAds() && !Engine::get().app().internetReachable()) InitializeGoogleMobileAds();
  // Runs online and offline alike: offline it only notes that consent is still to be asked and
  // lets the splash move on.
  InitializeGoogleMobileAdsConsent();
}

void AdCalls::onDestroy() {
  if (appStateHandler_) ads::AppStateEventNotifier::remove(appStateHandler_);
  appStateHandler_ = 0;
  // Only the copy in charge clears the pointer; a duplicate that is being destroyed leaves the
  // first one reachable.
  if (instance == this) instance = nullptr;
}

namespace {
// Does nothing when no splash is open, so the consent and start-up paths can call it in whatever
// scene they finish.
void tellSplashToMoveOn() {
  if (Loading* splash = findObjectOfType<Loading>()) splash->StartOpenAd();
}
}  // namespace

void AdCalls::update() {
  // A first run that started offline asks for consent the first time the device is online.
  if (consentWaitsForNetwork_ && Engine::get().app().internetReachable()) {
    // Cleared before the call, because the call sets it again if the network has gone in the
    // meantime.
    consentWaitsForNetwork_ = false;
    InitializeGoogleMobileAdsConsent();
  }
}

void AdCalls::InitializeGoogleMobileAdsConsent() {
  if (!Engine::get().app().internetReachable()) {
    consentWaitsForNetwork_ = true;
    tellSplashToMoveOn();
    return;
  }
  log::info("Google Mobile Ads gathering consent.");
  consentBeingGathered_ = true;
  ads::ConsentController* controller = _consentController.get();
  // The answer can arrive after this component is gone, so the callback holds a Ref and checks it
  // before touching any member.
  auto gathered = [self = Ref<AdCalls>(this)](std::optional<std::string> error) {
    if (error) log::error("Failed to gather consent with error: " + *error);
    else log::info(std::string("Google Mobile Ads consent updated: ") +
                   ads::consentStatusName(ads::ConsentInformation::consentStatus()));
    AdCalls* s = self.get();
    if (!s) return;
    s->consentBeingGathered_ = false;
    // Checked even after an error: a failed refresh can still leave an earlier answer that permits
    // requests, and then start-up goes ahead.
    if (ads::ConsentInformation::canRequestAds()) s->InitializeGoogleMobileAds();
    else tellSplashToMoveOn();  // no ads: the splash goes on as an offline start does
  };
  if (controller) controller->GatherConsent(gathered);
  else ads::ConsentController::gather(gathered);  // the module works without its scene component too
}

// _isInitialized has three states: empty means not started, false means start-up is under way, and
// true means it is done. Only the empty state gets past the first line, so repeated calls cannot
// start the SDKs twice.
void AdCalls::InitializeGoogleMobileAds() {
  if (_isInitialized.has_value()) return;
  // Asked before the state changes: a refusal leaves it empty, so a later consent can still start
  // everything.
  if (!AdConsentGate::allows("start-up of the ad SDKs")) return;
  _isInitialized = false;
  log::info("Google Mobile Ads Initializing.");
  ads::MobileAds::initialize([self = Ref<AdCalls>(this)](std::optional<ads::InitializationStatus> status) {
    AdCalls* s = self.get();
    if (!s) return;
    if (status) {
      log::info("Google Mobile Ads initialization complete.");
      Engine::get().app().mainThread().post(s->whileAlive([](AdCalls& a) { a.StartFollowUpLoads(); }));
      tellSplashToMoveOn();
      _isInitialized = true;
    } else {
      log::error("Google Mobile Ads initialization failed.");
      // Back to empty, or the retry would be turned away by the first check in
      // InitializeGoogleMobileAds.
      _isInitialized.reset();
      s->startRoutine(s->InitializeWithTimeDelay());
    }
  });
  // The video SDK is given the consent answer before it is initialised, so it does not start
  // without one.
  TellVideoSdkTheConsent();
  ads::VideoAds::initialize(VexaIdAndroid, TestAds, this);
}

void AdCalls::TellVideoSdkTheConsent() {
  // The ad manager speaks for the consent from here on: a later splash's hand-over of a
  // fixed answer must not overrule the family's.
  GameConstants::firstTimeCheck = true;
  ads::VideoAds::setMetaData(ads::MetaData("gdpr").set("consent", AdConsentGate::open()));
}

// The rewarded and app-open loads go first; the interstitial and the banners follow
// kRemainingAdsDelay (7 s) later. The string given to invoke must stay the same as the one
// DropAdsAfterWithdrawal cancels.
void AdCalls::StartFollowUpLoads() {
  CreateAndLoadRewardedAd();
  LoadAppOpenAd();
  invoke("InitializeRemainingAds", kRemainingAdsDelay);
}

void AdCalls::InitializeRemainingAds() {
  RequestInterstitial1();
  RequestBanner1();
  RequestBigBanner();
  if (TwoBanners) RequestBanner2();
}

// Waits kRetrySeconds and then tries the start-up again. initializedCalled is true only during
// that wait, so a second routine started meanwhile ends without another attempt.
Routine AdCalls::InitializeWithTimeDelay() {
  if (initializedCalled) {
    co_await waitRealSeconds(0);
    co_return;
  }
  initializedCalled = true;
  co_await waitRealSeconds(kRetrySeconds);
  // Cleared before the new attempt, so that if it fails too, the next routine can wait its turn.
  // With 5 s waits, failures at 0 s and just after 5 s lead to a third try a little after 10 s;
  // there is no limit on tries.
  initializedCalled = false;
  InitializeGoogleMobileAds();
}

void AdCalls::OpenAdInspector() {
  log::info("Opening ad Inspector.");
  ads::MobileAds::openAdInspector([](std::optional<ads::AdError> error) {
    if (error) log::info("Ad Inspector failed to open with error: " + error->message);
    else log::info("Ad Inspector opened successfully.");
  });
}

void AdCalls::OpenPrivacyOptions() {
  auto done = [self = Ref<AdCalls>(this)](std::optional<std::string> error) {
    if (error) log::error("Failed to show consent privacy form with error: " + *error);
    else log::info("Privacy form opened successfully.");
    // Runs after an error as well: ApplyConsentChange reads the present consent itself and does
    // not depend on how the form ended.
    if (AdCalls* s = self.get()) s->ApplyConsentChange();
  };
  if (ads::ConsentController* controller = _consentController.get()) controller->ShowPrivacyOptionsForm(done);
  else ads::ConsentController::showPrivacyOptions(done);
}

// Brings the ads in step with the consent as it is now. Closed: everything is dropped. Open but
// never started: start-up runs. Open again after a withdrawal: the loads are repeated without a
// new start-up. Open all along, or start-up still under way: nothing is loaded here.
void AdCalls::ApplyConsentChange() {
  // Comes before the early return below, so that a withdrawal reaches the video SDK too. Before
  // start-up it is not needed, since InitializeGoogleMobileAds passes the answer on itself.
  if (_isInitialized.has_value()) TellVideoSdkTheConsent();
  if (!AdConsentGate::open()) {
    DropAdsAfterWithdrawal();
    return;
  }
  if (!_isInitialized.has_value()) {
    InitializeGoogleMobileAds();
  } else if (*_isInitialized && adsDropped_) {
    adsDropped_ = false;
    StartFollowUpLoads();
  }
}

void AdCalls::DropAdsAfterWithdrawal() {
  // Without this, a withdrawal within 7 s of StartFollowUpLoads would be followed by fresh
  // interstitial and banner requests.
  cancelInvoke("InitializeRemainingAds");
  for (auto* view : {&bannerView1, &bannerView2, &BigBannerView}) {
    // The destroyed check avoids destroying a view twice; the reset then lets go of this manager's
    // share, so the pointer is empty for later loads.
    if (*view && !(*view)->destroyed()) (*view)->destroy();
    view->reset();
  }
  isBigBannerLoaded = false;
  interstitial1.drop();
  rewardedAd.drop();
  isRewardedAdLoaded = false;
  appOpenAd.drop();
  // Set only when start-up had begun. Otherwise there is nothing to reload, and a later consent
  // takes the first-start path in ApplyConsentChange.
  adsDropped_ = _isInitialized.has_value();
  log::info("Ads: consent withdrawn; banners and loaded ads dropped.");
}

void AdCalls::OnAppStateChanged(ads::AppState state) {
  log::info(std::string("App State is ") + ads::appStateName(state));
  // The ad's availability is tested when the posted task runs and not when the event arrives, as
  // the ad or the component may be gone by then.
  Engine::get().app().mainThread().post(whileAlive([state](AdCalls& a) {
    if (state == ads::AppState::Foreground && a.IsAppOpenAdAvailable()) a.ShowAppOpenAd();
  }));
}

}  // namespace sg
