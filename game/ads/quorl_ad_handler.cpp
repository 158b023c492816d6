/*
 * Passes the scenes' static ad calls on to the single AdCalls instance and drops them when there
 * is none. The interstitial moments all end in the same showInterstitial, so which one a scene
 * picks makes no difference here. Apart from that, a static initialiser chains the quit report:
 * first scene loaded, then RunOnStart, then Quit when the application closes.
 */
#include "game/ads/quorl_ad_handler.h"

#include "engine/core/engine.h"
#include "game/ads/ad_calls.h"
#include "game/ads/game_constants.h"
#include "game/analytics/analytics.h"
#include "platform/video_ads/video_ads.h"

namespace sg {

namespace {
template <class Fn>
void forward(Fn fn) {
  if (AdCalls* ads = AdCalls::instance) fn(*ads);
}
}  // namespace

// The first call's consent value stands for the process: after initializeSDK(true), a later
// initializeSDK(false) returns before setMetaData.
void QuorlAdHandler::initializeSDK(bool consent) {
  if (GameConstants::firstTimeCheck) return;
  GameConstants::firstTimeCheck = true;
  ads::VideoAds::setMetaData(ads::MetaData("gdpr").set("consent", consent));
  Analytics::initialize(1);
}

void QuorlAdHandler::Quit() {
  // With no engine left at quit, the event goes out with an empty scene name instead of failing.
  std::string scene = Engine::tryGet() ? Engine::get().scenes().activeName() : std::string();
  Analytics::LogEvent("GameExitted", scene, 1);
}

void QuorlAdHandler::RunOnStart() { Engine::get().app().onQuitting(&QuorlAdHandler::Quit); }

struct QuorlAdHandlerHooks {
  // Once per process, when the first scene has loaded.
  static bool attach() {
    // Deferred because RunOnStart needs a running Engine, which static initialisation cannot count
    // on.
    SceneManager::afterFirstSceneLoad(&QuorlAdHandler::RunOnStart);
    return true;
  }
};
[[maybe_unused]] static const bool gQuitHook = QuorlAdHandlerHooks::attach();

void QuorlAdHandler::hideBanner() { forward([](AdCalls& a) { a.RemoveBanner(); }); }
void QuorlAdHandler::showBanner() {}
void QuorlAdHandler::showPlayButtonInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void QuorlAdHandler::showExitInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void QuorlAdHandler::showSuccessInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void QuorlAdHandler::showFailureInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void QuorlAdHandler::showPauseInterstitial() { forward([](AdCalls& a) { a.showInterstitial(); }); }
void QuorlAdHandler::ShowOpenAd() { forward([](AdCalls& a) { a.ShowAppOpenAd(); }); }
void QuorlAdHandler::showMREC() { forward([](AdCalls& a) { a.showBigBanner(); }); }
void QuorlAdHandler::hideMREC() { forward([](AdCalls& a) { a.hideBigBanner(); }); }
bool QuorlAdHandler::isMRECShown() {
  AdCalls* a = AdCalls::instance;
  // Null and destroyed views are ruled out before visible() is asked.
  return a && a->isBigBannerLoaded && a->BigBannerView && !a->BigBannerView->destroyed() && a->BigBannerView->visible();
}
void QuorlAdHandler::loadRewaredVideo() {}
void QuorlAdHandler::showRewardedVideo() {}

}  // namespace sg
