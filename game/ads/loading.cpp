#include "game/ads/loading.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/reflect/type_registry.h"
#include "game/ads/ad_calls.h"
#include "game/ads/quorl_ad_handler.h"

namespace sg {

SG_REFLECT(Loading) {
  t.op("StartOpenAd", &Loading::StartOpenAd);
  t.op("ShowOpenAd", &Loading::ShowOpenAd);
  t.op("ChangeScene", &Loading::ChangeScene);
  t.op("StartOpenAdFallback", &Loading::StartOpenAdFallback);
}

SG_REFLECT(Appoen) {
  t.op("ShowOpenAd", &Appoen::ShowOpenAd);
  t.op("ChangeScene", &Appoen::ChangeScene);
}

void Loading::start() { invoke("StartOpenAdFallback", kFallbackDelay); }

void Loading::StartOpenAd() {
  told_ = true;
  invoke("ChangeScene", kChangeSceneDelay);
  invoke("ShowOpenAd", kShowOpenAdDelay);
}

void Loading::StartOpenAdFallback() {
  if (told_) return;
  log::info("Splash: nothing started the app-open timers within 15 s; starting them now.");
  StartOpenAd();
}

void Loading::ShowOpenAd() { QuorlAdHandler::ShowOpenAd(); }

void Loading::ChangeScene() {
  // The menu waits for the app-open ad to be closed: it never opens under it.
  if (AdCalls::instance && AdCalls::instance->IsAppOpenAdShowing()) {
    invoke("ChangeScene", kWaitForAppOpenSeconds);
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
