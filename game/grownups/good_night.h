// good_night.h — the sleeping garage that ends play once the day's time is up: the vehicles
// asleep under a night sky, the music fading to silence, no ads, and nothing a child can use.
// Only the grown-ups' gate wakes it: ten more minutes, or the grown-ups' corner.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace sg {

class GoodNight : public Component {
 public:
  static constexpr float kFadeSeconds = 4;

  // What a grown-up chooses from once the gate is passed; inactive in the scene.
  Ref<GameObject> wakeChoices;

  void start() override;
  void update() override;
  void onDestroy() override;

  void ShowWakeChoices();
  void HideWakeChoices();
  void TenMoreMinutes();
  void OpenCorner();

 private:
  float faded_ = 0;
  float musicVolume_ = -1;  // the kept music's volume before the fade; <0 before start
};

}  // namespace sg
