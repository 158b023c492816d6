// next_scene_calling.h — the buttons' way out of a scene: a click, the target index into the
// game state, and after a short delay the loading screen (scene 8). Also opens the game's
// page in the app store for rating. Once a way out is taken, further presses during the delay
// are ignored: a double press leaves once, for where the first press said.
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
  bool leaving_ = false;
};

}  // namespace sg
