// navigation_ad_moments.cpp — the ad and analytics moments of scene navigation: the medium
// rectangle while the loading bar fills, the interstitial by the arming rule of Ad_Bool when
// it is full, and the game-play report of every scene with a NextSceneCalling.
#include "engine/core/engine.h"
#include "game/ads/quorl_ad_handler.h"
#include "game/analytics/analytics.h"
#include "game/state/game_manager.h"
#include "game/state/navigation_moments.h"

namespace sg {

namespace {

// The first pass after a clear arms the flag and shows nothing; every later pass asks for one.
void interstitialRule() {
  GameManager& gm = GameManager::Instance();
  if (gm.Ad_Bool) QuorlAdHandler::showSuccessInterstitial();
  else gm.Ad_Bool = true;
}

bool listenToNavigation() {
  using M = NavigationMoments::Moment;
  NavigationMoments::listen(M::GamePlayStarted, [] { Analytics::LogGamePlay(Engine::get().scenes().activeName()); });
  NavigationMoments::listen(M::LoadingStarted, [] { QuorlAdHandler::showMREC(); });
  NavigationMoments::listen(M::LoadingBarFull, [] { QuorlAdHandler::hideMREC(); });
  NavigationMoments::listen(M::LoadingCaptionsOff, interstitialRule);
  NavigationMoments::answerAdOnLoadingScreen(&QuorlAdHandler::isMRECShown);
  return true;
}

[[maybe_unused]] const bool gListening = listenToNavigation();

}  // namespace

}  // namespace sg
