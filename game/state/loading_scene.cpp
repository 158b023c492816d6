/*
 * Runs the loading pass as two tweens in a row: start fills the bar to kFillTo, then barReachedEnd
 * begins the last stretch through ComplateLoading, whose end opens the next scene. In between it
 * announces each step to the listeners of NavigationMoments.
 */
#include "game/state/loading_scene.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/tween/tweens.h"
#include "game/state/game_manager.h"
#include "game/state/navigation_moments.h"

namespace sg {

SG_REFLECT(LoadingScene) {
  t.field("fillBar", &LoadingScene::fillBar).required();
  t.field("loading", &LoadingScene::loading).required();
  t.field("loadingAd", &LoadingScene::loadingAd).required();
  t.op("ComplateLoading", &LoadingScene::ComplateLoading);
}

void LoadingScene::start() {
  if (Engine::get().app().internetReachable()) {
    loadingAd->setEnabled(true);
    loading->setEnabled(false);
  }
  NavigationMoments::announce(NavigationMoments::Moment::LoadingStarted);
  Image& bar = *fillBar;
  bar.fillAmount = 0;
  // Read once, after the LoadingStarted listeners have had their turn to bring up an ad; a later
  // change does not alter the fill time.
  const float seconds = NavigationMoments::adOnLoadingScreen() ? kFillSeconds : kQuickFillSeconds;
  tween::fillAmount(bar, kFillTo, seconds).setEase(Ease::Linear).onComplete([this] { barReachedEnd(); }, this);
}

void LoadingScene::barReachedEnd() {
  ComplateLoading();
  NavigationMoments::announce(NavigationMoments::Moment::LoadingBarFull);
  if (loading) loading->setEnabled(false);
  if (loadingAd) loadingAd->setEnabled(false);
  NavigationMoments::announce(NavigationMoments::Moment::LoadingCaptionsOff);
}

void LoadingScene::ComplateLoading() {
  Image& bar = *fillBar;
  // sceneNumber is read when this tween ends, so the last value written before then decides the
  // scene.
  tween::fillAmount(bar, 1.0f, kCompleteSeconds).setEase(Ease::Linear).onComplete(
      [] { Engine::get().scenes().open(GameManager::Instance().sceneNumber); }, this);
}

}  // namespace sg
