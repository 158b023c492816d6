// ad_calls.h — the one ad manager of the game. It lives in the splash scene, survives every
// scene change and is reached through `instance`. It starts both ad SDKs after consent, and
// loads and shows the banners, the medium rectangle, the interstitial (with the video SDK as
// fallback), the rewarded ad (with its fallback and the caller's callbacks) and the app-open
// ad. Every failure inside an ad operation is caught and logged; the game goes on.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/ads/full_screen_slot.h"
#include "game/ads/load_retry.h"
#include "platform/mobile_ads/consent.h"
#include "platform/mobile_ads/mobile_ads.h"
#include "platform/video_ads/video_ads.h"

namespace sg {

class AdCalls : public Component,
                public ads::VideoAdsInitializationListener,
                public ads::VideoAdsLoadListener,
                public ads::VideoAdsShowListener {
 public:
  enum class AdSizes { Banner = 0, SmartBanner = 1 };

  static inline AdCalls* instance = nullptr;
  bool initializedCalled = false;
  FullScreenSlot<ads::InterstitialAd> interstitial1;
  std::shared_ptr<ads::BannerView> bannerView1, bannerView2;
  std::shared_ptr<ads::BannerView> BigBannerView;
  FullScreenSlot<ads::RewardedAd> rewardedAd;
  FullScreenSlot<ads::AppOpenAd> appOpenAd;
  std::string VexaIdAndroid;
  std::string myRewPlacementId = "Rewarded_Android";
  std::string myIntPlacementId = "Interstitial_Android";
  std::string Admob_Banner_Android1;
  std::string Admob_Banner_Android2;
  std::string Admob_Interstitial_Android;
  std::string Admob_Big_Banner_Android;
  std::string Admob_Rewarded_Android;
  std::string Admob_App_Open_ID1;
  AdSizes _bannerType = AdSizes::Banner;
  ads::AdPosition _bannerPosition1 = ads::AdPosition::Bottom;
  ads::AdPosition _bannerPosition2 = ads::AdPosition::Top;
  bool TestAds = false;
  bool TwoBanners = false;
  static inline std::vector<std::string> TestDeviceIds = {"SIMULATOR", ""};
  static inline std::optional<bool> _isInitialized;
  Ref<ads::ConsentController> _consentController;
  bool isRewardedAdLoaded = false;
  bool isBigBannerLoaded = false;
  std::function<void()> successAction, failAction;
  // Real seconds of a run before its first interstitial, and between two, across restarts
  // too (the last one's wall-clock time is kept in the store, in milliseconds since the epoch).
  float interstitialFirstSeconds = 180;
  float interstitialGapSeconds = 180;
  static constexpr const char* kLastInterstitialKey = "Ads.LastInterstitialMs";
  static constexpr double kClockSetBackSeconds = 24 * 60 * 60;
  // The app-open format is for grown-up audiences only: every request of this game is
  // child-directed, so by default nothing is loaded or shown for it. Class-wide, so a
  // scenario's first line can switch it on before the ad manager exists.
  static inline bool appOpenAllowed = false;

  // Start-up and consent.
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void InitializeRemainingAds();
  Routine InitializeWithTimeDelay();
  void OpenAdInspector();
  void OpenPrivacyOptions();

  // Banners and the medium rectangle.
  void RequestBigBanner();
  void showBigBanner();
  void hideBigBanner();
  void RemoveBanner();
  void ShowBanner();
  // A screen with no ads on it (the grown-ups' corner, the sleeping garage): while one is
  // open the banners and the medium rectangle are hidden, a banner that loads meanwhile
  // stays hidden, and after it they come back as they were, with no new request.
  void KeepAdsAway(bool away);
  bool adsKeptAway() const { return adsAway_; }

  // Full-screen formats.
  void showInterstitial();
  void loadVexaInterstitial();
  void loadVexaRewarded();
  void showVexaInterstitial();
  void CreateAndLoadRewardedAd();
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  bool IsAppOpenAdAvailable() const;
  // An app-open ad is on screen now; the splash waits for it before it moves on.
  bool IsAppOpenAdShowing() const { return appOpenAd.showing; }
  // The consent module has been asked and has not answered yet; the splash waits a little.
  bool consentBeingGathered() const { return consentBeingGathered_; }

  // The video ads SDK's notifications.
  void OnInitializationComplete() override;
  void OnInitializationFailed(ads::VideoInitializationError error, const std::string& message) override;
  void OnVexaAdsAdLoaded(const std::string& placementId) override;
  void OnVexaAdsFailedToLoad(const std::string& placementId, ads::VideoLoadError error,
                             const std::string& message) override;
  void OnVexaAdsShowFailure(const std::string& placementId, ads::VideoShowError error,
                            const std::string& message) override;
  void OnVexaAdsShowStart(const std::string& placementId) override;
  void OnVexaAdsShowClick(const std::string& placementId) override;
  void OnVexaAdsShowComplete(const std::string& placementId, ads::VideoShowCompletionState showCompletionState) override;

  // The published test ad units that TestAds puts in place.
  static constexpr const char* kTestInterstitial = "ca-app-pub-3940256099942544/1033173712";
  static constexpr const char* kTestBanner = "ca-app-pub-3940256099942544/6300978111";
  static constexpr const char* kTestRewarded = "ca-app-pub-3940256099942544/5224354917";
  static constexpr const char* kTestAppOpen = "ca-app-pub-3940256099942544/9257395921";
  static constexpr float kRemainingAdsDelay = 7.0f;
  static constexpr double kRetrySeconds = 5.0;

 private:
  void RequestBanner1();
  void RequestBanner2();
  void BigBannerAdLoaded();
  void RequestInterstitial1();
  void InitializeGoogleMobileAdsConsent();
  void InitializeGoogleMobileAds();
  void OnAppStateChanged(ads::AppState state);
  void StartFollowUpLoads();
  void TellVideoSdkTheConsent();
  // The consent changed in the privacy options form: a withdrawal drops every ad at once.
  void ApplyConsentChange();
  void DropAdsAfterWithdrawal();
  std::shared_ptr<ads::BannerView> makeBanner(const std::string& unit, ads::AdPosition position);
  // Runs `fn` later on the main thread if this component still lives then.
  std::function<void()> whileAlive(std::function<void(AdCalls&)> fn);

  int appStateHandler_ = 0;  // the handler's id with the SDK's notifier, 0: never attached

  // Every video button answers: what runs when no rewarded video can play, for any reason.
  void rewardedVideoCannotPlay(const std::string& why);

  // Failed loads of the full-screen formats are tried again, later each time.
  void retryLoad(LoadRetry& retry, const char* what, void (AdCalls::*load)());
  Routine loadAfter(double seconds, LoadRetry* retry, void (AdCalls::*load)());
  LoadRetry vexaRewardedRetry_, vexaInterstitialRetry_;  // the mobile formats' are in their slots

  // At most one interstitial per gap: why not now, or nothing when one may show.
  std::optional<std::string> interstitialTooSoon() const;
  void interstitialShown();
  double lastInterstitialAt_ = -1;  // real time of the last one shown, -1: none yet

  bool bannersHiddenForBigBanner_ = false;  // showBigBanner hid them; hideBigBanner shows them
  bool adsAway_ = false;                    // an ad-free screen is open

  // The app-open ad belongs to the first scene (the splash) and never covers another window.
  bool appOpenMayShowNow() const;
  std::string firstScene_;  // the scene the ad manager started in
  bool consentBeingGathered_ = false;
  bool consentWaitsForNetwork_ = false;  // offline at start: consent is asked once online
  bool adsDropped_ = false;              // consent was withdrawn after ads had started
};

}  // namespace sg
