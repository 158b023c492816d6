#include "game/rewards/coin_controller.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(CoinController) {
  t.field("PopUp", &CoinController::PopUp);
  t.op("CallingBtnToShowPopUp", &CoinController::CallingBtnToShowPopUp);
  t.op("CallingCloseBtn", &CoinController::CallingCloseBtn);
}

namespace {
GameObject& popUp(const Ref<GameObject>& ref) {
  if (!ref) throw std::runtime_error("CoinController: `PopUp` names no object");
  return *ref;
}
}  // namespace

void CoinController::CallingBtnToShowPopUp() { popUp(PopUp).setActive(true); }

void CoinController::CallingCloseBtn() { popUp(PopUp).setActive(false); }

}  // namespace sg
