// unlock_panel.h — a locked vehicle's card, large, with its buy and video buttons and a close:
// the panel one-switch play opens when the switch picks a locked card, so the ring steps
// through big buttons of that one vehicle, never past the small ones of every card. It closes
// itself once the vehicle is unlocked (bought or watched), on its close button, and on Back.
#pragma once

#include "engine/core/component.h"

namespace sg {

class UnlockPanel : public Component {
 public:
  Ref<GameObject> lock;  // the lock over the vehicle's card on the screen below

  void onEnable() override;
  void update() override;

  void Close();
};

}  // namespace sg
