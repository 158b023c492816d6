/*
 * Leaves a scene in two hops: the target index is left in GameManager, then the loading scene is
 * opened and goes on to that target. Both button operations share leaveFor and differ only in
 * their delay. start also announces that game play has begun.
 */
#include "game/state/next_scene_calling.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "game/audio/sound_manager.h"
#include "game/state/game_manager.h"
#include "game/state/navigation_moments.h"
#include "game/state/store_page.h"

namespace sg {

SG_REFLECT(NextSceneCalling) {
  t.op("SelectAscene", &NextSceneCalling::SelectAscene);
  t.op("WashingScene_NextBtn", &NextSceneCalling::WashingScene_NextBtn);
  t.op("CAllingnextScene2", &NextSceneCalling::CAllingnextScene2);
  t.op("rate_us", &NextSceneCalling::rate_us);
}

void NextSceneCalling::start() { NavigationMoments::announce(NavigationMoments::Moment::GamePlayStarted); }

void NextSceneCalling::leaveFor(int temp, float delaySeconds) {
  SoundManager& sound = SoundManager::current();
  // The second entry of SingleSound must exist, or at(1) throws before the target is set.
  sound.PlayEffect(sound.SingleSound.at(1));
  GameManager::Instance().sceneNumber = temp;
  invoke("CAllingnextScene2", delaySeconds);
}

void NextSceneCalling::SelectAscene(int temp) { leaveFor(temp, 0.5f); }

void NextSceneCalling::WashingScene_NextBtn(int temp) { leaveFor(temp, 2.0f); }

// Opens the loading scene without setting a target, so called on its own it leads to whatever
// sceneNumber already holds.
void NextSceneCalling::CAllingnextScene2() { Engine::get().scenes().open(kLoadingScene); }

void NextSceneCalling::rate_us() { openStorePageForRating(); }

}  // namespace sg
