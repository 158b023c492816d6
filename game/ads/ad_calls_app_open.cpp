// The ad manager's app-open ad: off for a child audience (appOpenAllowed); where it is
// allowed it belongs to the splash and never covers another window.
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/ads/ad_calls.h"
#include "game/ads/ad_consent_gate.h"

namespace sg {

// Fills the app-open slot and does not show what arrives: the callback stores the ad, and a later
// ShowAppOpenAd has to put it on screen. A failed load is logged and not retried on a timer;
// ShowAppOpenAd asks again when it finds nothing ready.
void AdCalls::LoadAppOpenAd() {
  if (!appOpenAllowed) return;  // a child audience: the format stays off
  appOpenAd.drop();
  log::info("Loading the app open ad.");
  if (!AdConsentGate::allows("request app-open")) return;
  ads::AppOpenAd::load(Admob_App_Open_ID1, ads::ScreenOrientation::LandscapeLeft, ads::AdRequest{},
                       [self = Ref<AdCalls>(this)](std::shared_ptr<ads::AppOpenAd> ad,
                                                   std::optional<ads::LoadAdError> error) {
                         // The reply may come after the manager is gone, so this is checked before
                         // a member is touched.
                         AdCalls* s = self.get();
                         if (!s) return;
                         if (error || !ad) {
                           log::error("app open ad failed to load an ad with error : " +
                                      (error ? error->message : std::string("no ad")));
                           return;
                         }
                         // Consent may have been withdrawn between the request and the reply, so
                         // it is asked again; an ad refused here is destroyed and not held.
                         if (!AdConsentGate::allows("keep a loaded app-open ad")) return ad->destroy();
                         log::info("App open ad loaded with response : ");
                         s->appOpenAd.hold(ad);
                         ad->onAdFullScreenContentClosed = s->whileAlive([](AdCalls& a) {
                           a.appOpenAd.showing = false;
                           log::info("App open ad full screen content closed.");
                           a.LoadAppOpenAd();
                         });
                         // The failure handler takes an error and whileAlive hands back a call
                         // without arguments, so the flag reset is built here and captured. Unlike
                         // a close, a failure does not request the next ad.
                         auto notShowing = s->whileAlive([](AdCalls& a) { a.appOpenAd.showing = false; });
                         ad->onAdFullScreenContentFailed = [notShowing](const ads::AdError& e) {
                           notShowing();
                           log::error("App open ad failed to open full screen content with error : " + e.message);
                         };
                       });
}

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

bool AdCalls::IsAppOpenAdAvailable() const { return appOpenAd.ready(); }

void AdCalls::ShowAppOpenAd() {
  if (!appOpenAllowed) return;
  if (!appOpenMayShowNow()) return;
  if (IsAppOpenAdAvailable()) {
    log::info("Showing app open ad.");
    // Set before show(), so that a failure reported during that call can still clear it.
    appOpenAd.showing = true;
    appOpenAd->show();
    return;
  }
  log::error("App open ad is not ready yet.");
  LoadAppOpenAd();
}

}  // namespace sg
