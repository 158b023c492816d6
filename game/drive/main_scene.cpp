/*
 * Runs the car drive from the choice of car to the payout. awake() publishes the object as
 * `instance` and activates the car that GameManager's category and selection point to. Coins
 * picked up raise coinsCounter and its text, and Active_FinalBtn() passes that total to the wallet
 * and shows the go-on button.
 */
#include "game/drive/main_scene.h"

#include "game/drive/rising_count.h"

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "game/audio/sound_manager.h"
#include "game/rewards/main_coin_controller.h"
#include "game/state/game_manager.h"

namespace sg {

SG_REFLECT(MainScene) {
  t.field("CarsSimpleCollection", &MainScene::CarsSimpleCollection);
  t.field("CarsSportCollection", &MainScene::CarsSportCollection);
  t.field("CarsEmergencyCollection", &MainScene::CarsEmergencyCollection);
  t.field("SelctedCar", &MainScene::SelctedCar);
  // The finish and the coin video reach for both: refused at load when missing.
  t.field("NExtBtn", &MainScene::NExtBtn).required();
  t.field("finishDressing", &MainScene::finishDressing);
  t.field("CoinsText", &MainScene::CoinsText).required();
  t.field("coinsCounter", &MainScene::coinsCounter);
  t.op("Adding_COins", &MainScene::Adding_COins);
  t.op("Active_FinalBtn", &MainScene::Active_FinalBtn);
}

MainScene& MainScene::current() {
  if (!instance) throw std::logic_error("this scene has no MainScene (car drive)");
  return *instance;
}

void MainScene::awake() {
  instance = this;
  const GameManager& game = GameManager::Instance();
  const auto index = static_cast<std::size_t>(game.carSelection);
  // The selection is a position within the chosen category's list: 2 under SportCars takes the
  // third sport car. A position past the end makes at() throw, and so does a negative one, which
  // the cast turns into a huge index.
  switch (game.CarMoodselection) {
    case VehicleCategory::SimpleCars: SelctedCar = CarsSimpleCollection.at(index); break;
    case VehicleCategory::SportCars: SelctedCar = CarsSportCollection.at(index); break;
    case VehicleCategory::EmergencyVehicles: SelctedCar = CarsEmergencyCollection.at(index); break;
    default: break;  // the car the scene assigned stays
  }
  SelctedCar->setActive(true);
}

void MainScene::Adding_COins() {
  coinsCounter += 1;
  CoinsText->setText(std::to_string(coinsCounter));
}

void MainScene::showCoinsRising(int from, int to) {
  if (auto* rising = CoinsText->gameObject().getComponent<RisingCount>()) rising->rise(from, to);
  else CoinsText->setText(std::to_string(to));
}

// Gives 0 without a text or a RisingCount, in line with showCoinsRising(), which then writes the
// total at once.
float MainScene::coinsRiseSeconds() const {
  const Text* text = CoinsText.get();
  const auto* rising = text ? text->gameObject().getComponent<RisingCount>() : nullptr;
  return rising ? rising->seconds : 0.0f;
}

// The sound comes first, so a scene with no SoundManager or an empty SingleSound throws before
// coins are paid or the button appears.
void MainScene::Active_FinalBtn() {
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(0));
  MainCoinController::current().addingCoin(coinsCounter);
  NExtBtn->setActive(true);
  for (const Ref<GameObject>& dressing : finishDressing)
    if (GameObject* o = dressing.get()) o->setActive(false);
}

}  // namespace sg
