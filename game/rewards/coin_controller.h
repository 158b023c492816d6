// coin_controller.h — opens and closes a coin pop-up from its buttons; nothing more.
#pragma once

#include "engine/core/component.h"

namespace sg {

class CoinController : public Component {
 public:
  Ref<GameObject> PopUp;

  void CallingBtnToShowPopUp();
  void CallingCloseBtn();
};

}  // namespace sg
