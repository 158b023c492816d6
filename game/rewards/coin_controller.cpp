/*
 * Switches one pop-up object on and off, with update polling the key so that it ends in the same
 * close method as the button.
 */
#include "game/rewards/coin_controller.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/reflect/type_registry.h"

namespace sg {

SG_REFLECT(CoinController) {
  t.field("PopUp", &CoinController::PopUp);
  t.op("CallingBtnToShowPopUp", &CoinController::CallingBtnToShowPopUp);
  t.op("CallingCloseBtn", &CoinController::CallingCloseBtn);
}

void CoinController::update() {
  // The pop-up is tested first, so the key is ignored while it is unset or closed.
  if (PopUp && PopUp->activeSelf() && Input::current().keyReleasedThisFrame(Key::Escape)) CallingCloseBtn();
}

void CoinController::CallingBtnToShowPopUp() { PopUp->setActive(true); }

void CoinController::CallingCloseBtn() { PopUp->setActive(false); }

}  // namespace sg
