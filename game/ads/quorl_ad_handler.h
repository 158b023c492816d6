// quorl_ad_handler.h — the ad moments the scenes call (show the success interstitial, show
// the medium rectangle, ...), each forwarded to the one ad manager if there is one. It also
// reports "GameExitted" when the application quits, and hands the video ads SDK the consent.
#pragma once

namespace sg {

class QuorlAdHandler {
 public:
  static void initializeSDK(bool consent);
  static void hideBanner();
  static void showBanner();
  static void showPlayButtonInterstitial();
  static void showExitInterstitial();
  static void showSuccessInterstitial();
  static void showFailureInterstitial();
  static void showPauseInterstitial();
  static void ShowOpenAd();
  static void showMREC();
  static void hideMREC();
  static bool isMRECShown();
  static void loadRewaredVideo();
  static void showRewardedVideo();

 private:
  friend struct QuorlAdHandlerHooks;
  static void Quit();
  static void RunOnStart();
};

}  // namespace sg
