/*
 * Sells locked vehicles for coins. The unlocks kept in the store are put back on the lock buttons
 * at start; after that Sucess either shows the notice or unlocks and charges in one store change,
 * while PriceTapped makes the same balance check for the notice alone.
 */
#include "game/rewards/buying_car.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/store/stored_amount.h"
#include "game/rewards/main_coin_controller.h"
#include "game/rewards/vehicle_unlock.h"

namespace sg {

SG_REFLECT(BuyingCar) {
  t.field("rewardedBtn", &BuyingCar::rewardedBtn).required();
  t.field("noTEnoughCoins", &BuyingCar::noTEnoughCoins).required();
  t.op("checkSceneUnlocking", &BuyingCar::checkSceneUnlocking);
  t.op("Sucess", &BuyingCar::Sucess);
  t.op("noTEnoughCoins_Active", &BuyingCar::noTEnoughCoins_Active);
  t.op("PriceTapped", &BuyingCar::PriceTapped);
}

void BuyingCar::checkSceneUnlocking() { unlock::applyStored(rewardedBtn); }

void BuyingCar::Sucess(int temp) {
  Store& store = Engine::get().store();
  // The balance comes from the store, not from the wallet's copy. Exactly 500 is enough; 499 shows
  // the notice.
  if (amount::read(store, MainCoinController::kBalanceKey) < kPrice) {
    unlock::showNotice(*this, noTEnoughCoins, "noTEnoughCoins_Active");
  } else {
    // The car and the coins change together, or neither does.
    Store::Change purchase(store);
    // An index outside the list throws here, before any coin is taken.
    unlock::unlockVehicle(*rewardedBtn.at(static_cast<std::size_t>(temp)));
    MainCoinController::current().ChargingCoin(kPrice);
  }
  unlock::logRewardGiven(*this);
}

void BuyingCar::PriceTapped() {
  if (amount::read(Engine::get().store(), MainCoinController::kBalanceKey) < kPrice)
    unlock::showNotice(*this, noTEnoughCoins, "noTEnoughCoins_Active");
}

void BuyingCar::noTEnoughCoins_Active() { noTEnoughCoins->setActive(false); }

}  // namespace sg
