// rewarded_video.h — unlocks a locked vehicle for a watched rewarded video. The pressed lock's
// index waits in GameManager::activeReward until the video pays out; no video shows a notice.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace sg {

class RewardedVideo : public Component {
 public:
  std::vector<Ref<Button>> rewardedBtn;
  Ref<GameObject> nointernet;

  void start() override;

  void checkSceneUnlocking();
  void OnPressed(int value);
  void Sucess();
  void unsucesfull();
  void turnoffimage();
};

}  // namespace sg
