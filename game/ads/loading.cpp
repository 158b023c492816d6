#include "game/ads/loading.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "game/ads/ad_calls.h"
#include "game/ads/quorl_ad_handler.h"
#include "platform/mobile_ads/consent.h"

namespace sg {

SG_REFLECT(Loading) {
  t.op("StartOpenAd", &Loading::StartOpenAd);
  t.op("ShowOpenAd", &Loading::ShowOpenAd);
  t.op("ChangeScene", &Loading::ChangeScene);
  t.op("StartOpenAdFallback", &Loading::StartOpenAdFallback);
  t.op("OpenMenuWhenReady", &Loading::OpenMenuWhenReady);
}

SG_REFLECT(Appoen) {
  t.op("ShowOpenAd", &Appoen::ShowOpenAd);
  t.op("ChangeScene", &Appoen::ChangeScene);
}

void Loading::start() {
  startedAt_ = Time::current().realTime;
  if (!AdCalls::appOpenAllowed) {
    invoke("OpenMenuWhenReady", kSplashSeconds);
    return;
  }
  invoke("StartOpenAdFallback", kFallbackDelay);
}

void Loading::OpenMenuWhenReady() {
  // The form is a grown-up's question: the menu waits for the answer. A consent refresh
  // still on its way is waited for only up to the limit; its form would then come over the
  // menu, as it does for a device that comes online later.
  bool gathering = AdCalls::instance && AdCalls::instance->consentBeingGathered();
  bool withinLimit = Time::current().realTime - startedAt_ + kFormCheckDelay <= kQuickStartLimit;
  if (ads::ConsentForm::showing() || (gathering && withinLimit)) {
    invoke("OpenMenuWhenReady", kFormCheckDelay);
    return;
  }
  ChangeScene();
}

void Loading::StartOpenAd() {
  // Without the app-open format the splash keeps its own quick timer.
  if (!AdCalls::appOpenAllowed) return;
  // Told twice (the fallback, then the ads SDK): one set of timers, one app-open ad.
  if (told_) return;
  told_ = true;
  invoke("ChangeScene", kChangeSceneDelay);
  invoke("ShowOpenAd", kShowOpenAdDelay);
}

void Loading::StartOpenAdFallback() {
  if (told_) return;
  if (ads::ConsentForm::showing()) {
    // A grown-up is reading the form: its answer decides what comes next.
    waitedForForm_ = true;
    invoke("StartOpenAdFallback", kFormCheckDelay);
    return;
  }
  if (waitedForForm_) {
    // Answered: the normal path runs, with the whole fallback wait after the answer.
    waitedForForm_ = false;
    invoke("StartOpenAdFallback", kFallbackDelay);
    return;
  }
  log::info("Splash: nothing started the app-open timers within 15 s; starting them now.");
  StartOpenAd();
}

void Loading::ShowOpenAd() { QuorlAdHandler::ShowOpenAd(); }

void Loading::ChangeScene() {
  // The menu never opens beneath the consent form, nor under the app-open ad.
  if (ads::ConsentForm::showing() || (AdCalls::instance && AdCalls::instance->IsAppOpenAdShowing())) {
    invoke("ChangeScene", kFormCheckDelay);
    return;
  }
  Engine::get().scenes().open(std::string("0.MainMenu"));
}

void Appoen::start() {
  QuorlAdHandler::initializeSDK(true);
  invoke("ShowOpenAd", 5.0f);
  invoke("ChangeScene", 8.0f);
}

void Appoen::ShowOpenAd() {}

void Appoen::ChangeScene() { Engine::get().scenes().open(1); }

}  // namespace sg
