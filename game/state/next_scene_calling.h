// next_scene_calling.h — the buttons' way out of a scene: a click, the target index into the
// game state, and after a short delay the loading screen (scene 8). Also opens the game's
// page in the app store for rating. A second press during the delay starts the delay again
// for where it says: the scene still changes once.
#pragma once

#include "engine/core/component.h"

namespace sg {

class NextSceneCalling : public Component {
 public:
  static constexpr int kLoadingScene = 8;

  void start() override;

  void SelectAscene(int temp);
  void WashingScene_NextBtn(int temp);
  void CAllingnextScene2();
  void rate_us();

 private:
  void leaveFor(int temp, float delaySeconds);
};

}  // namespace sg
