// coin_controller.h — opens and closes a coin pop-up from its buttons; while it is up, the
// Back key closes it too, as it closes the topmost window everywhere.
#pragma once

#include "engine/core/component.h"

namespace sg {

class CoinController : public Component {
 public:
  Ref<GameObject> PopUp;

  void update() override;

  void CallingBtnToShowPopUp();
  void CallingCloseBtn();
};

}  // namespace sg
