/*
 * Trades a watched video for a vehicle. OnPressed starts the video with two callbacks, one leading
 * to Sucess, which unlocks and logs, the other to unsucesfull, which shows the notice that
 * turnoffimage hides again.
 */
#include "game/rewards/rewarded_video.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "game/rewards/vehicle_unlock.h"
#include "game/rewards/video_buttons.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(RewardedVideo) {
  t.field("rewardedBtn", &RewardedVideo::rewardedBtn).required();
  t.field("nointernet", &RewardedVideo::nointernet).required();
  t.op("checkSceneUnlocking", &RewardedVideo::checkSceneUnlocking);
  t.op("OnPressed", &RewardedVideo::OnPressed);
  t.op("Sucess", &RewardedVideo::Sucess);
  t.op("unsucesfull", &RewardedVideo::unsucesfull);
  t.op("turnoffimage", &RewardedVideo::turnoffimage);
}

void RewardedVideo::start() {
  checkSceneUnlocking();
  video_buttons::hideWhenNoVideos(*this, "RewardedVideo");
}

void RewardedVideo::checkSceneUnlocking() { unlock::applyStored(rewardedBtn); }

void RewardedVideo::OnPressed(int value) {
  GameManager::activeReward = value;
  // The video may end after this component is gone, so the callbacks hold a Ref and do nothing
  // once it reads null.
  Ref<RewardedVideo> self(this);
  unlock::showRewardedVideo([self] { if (self) self->Sucess(); },
                            [self] { if (self) self->unsucesfull(); });
}

void RewardedVideo::Sucess() {
  Store::Change reward(Engine::get().store());
  // The index is the one OnPressed stored, so Sucess relies on that call having come first; at()
  // throws if no button has it.
  unlock::unlockVehicle(*rewardedBtn.at(static_cast<std::size_t>(GameManager::activeReward)));
  unlock::logRewardGiven(*this);
}

void RewardedVideo::unsucesfull() { unlock::showNotice(*this, nointernet, "turnoffimage"); }

void RewardedVideo::turnoffimage() { nointernet->setActive(false); }

}  // namespace sg
