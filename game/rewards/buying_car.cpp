#include "game/rewards/buying_car.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "game/rewards/main_coin_controller.h"
#include "game/rewards/vehicle_unlock.h"

namespace sg {

SG_REFLECT(BuyingCar) {
  t.field("rewardedBtn", &BuyingCar::rewardedBtn);
  t.field("noTEnoughCoins", &BuyingCar::noTEnoughCoins);
  t.op("checkSceneUnlocking", &BuyingCar::checkSceneUnlocking);
  t.op("Sucess", &BuyingCar::Sucess);
  t.op("noTEnoughCoins_Active", &BuyingCar::noTEnoughCoins_Active);
}

void BuyingCar::checkSceneUnlocking() { unlock::applyStored(rewardedBtn); }

void BuyingCar::Sucess(int temp) {
  if (Engine::get().store().getInt(MainCoinController::kBalanceKey) < kPrice) {
    unlock::showNotice(*this, noTEnoughCoins, "noTEnoughCoins_Active");
  } else {
    unlock::unlockVehicle(*rewardedBtn.at(static_cast<std::size_t>(temp)));
    MainCoinController::current().ChargingCoin(kPrice);
  }
  unlock::logRewardGiven(*this);
}

void BuyingCar::noTEnoughCoins_Active() { noTEnoughCoins->setActive(false); }

}  // namespace sg
