// main_menu.h — the title screen's controller: play (through the loading screen to the
// category screen), the rate link behind the grown-ups' gate, the privacy notice, and the
// exit box that the Back key opens. `check` says whether the Back key is listened to.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/menus/parent_gate.h"

namespace sg {

class MainMenu : public Component {
 public:
  static constexpr float kLoadingDelay = 0.9f;
  static constexpr int kLoadingScene = 8;
  static constexpr int kAfterPlay = 2;

  Ref<GameObject> box;
  bool check = true;
  Ref<GameObject> play;
  Ref<GameObject> rate;
  Ref<GameObject> Policy;
  Ref<GameObject> CloseBtns;
  Ref<GameObject> Privacybtn;
  // The gate in front of the rate link: while it is open (and in the frame it closes) the
  // Back key belongs to it.
  Ref<ParentGate> Gate;

  void update() override;

  void loadedscene();
  void rate_us();
  void PrivacyPolicy();
  void CloseBtn();
  void Yess();
  void Noo();
  void LoadingSc();

 private:
  void setRateButton(bool enabled);
  void setPlayPulse(bool enabled);
};

}  // namespace sg
