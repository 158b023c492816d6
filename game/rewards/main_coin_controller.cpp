#include "game/rewards/main_coin_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
#include "engine/store/stored_amount.h"
#include "game/audio/sound_manager.h"
#include "game/drive/main_scene.h"

namespace sg {

SG_REFLECT(MainCoinController) {
  t.field("CoinsContainer", &MainCoinController::CoinsContainer);
  t.field("TotalCoins", &MainCoinController::TotalCoins);
  t.field("NextBtn", &MainCoinController::NextBtn);
  t.field("ClaimBtn", &MainCoinController::ClaimBtn);
  t.field("DOubleBTn", &MainCoinController::DOubleBTn);
  t.field("CoinsParticles", &MainCoinController::CoinsParticles);
  t.op("addingCoin", &MainCoinController::addingCoin);
  t.op("ChargingCoin", &MainCoinController::ChargingCoin);
  t.op("Claim_", &MainCoinController::Claim_);
  t.op("ShowNextCard", &MainCoinController::ShowNextCard);
}

namespace {

void playCoinSound() {
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(0));
}

}  // namespace

MainCoinController& MainCoinController::current() {
  if (!instance) throw std::logic_error("this scene has no MainCoinController (coin wallet)");
  return *instance;
}

void MainCoinController::start() {
  instance = this;
  TotalCoins = amount::read(Engine::get().store(), kBalanceKey);
  showStored();
}

void MainCoinController::save(std::int64_t balance) {
  TotalCoins = balance;
  Engine::get().store().setInt(kBalanceKey, TotalCoins);
  showStored();
}

void MainCoinController::showStored() {
  CoinsContainer->setText(std::to_string(amount::read(Engine::get().store(), kBalanceKey)));
}

void MainCoinController::addingCoin(int temp) {
  playCoinSound();
  save(amount::add(TotalCoins, temp));
}

void MainCoinController::ChargingCoin(int temp) {
  playCoinSound();
  save(amount::add(TotalCoins, -std::int64_t{temp}));
}

void MainCoinController::Claim_() {
  playCoinSound();
  if (auto* burst = CoinsParticles.get()) burst->play();
  MainScene& drive = MainScene::current();
  Store::Change claim(Engine::get().store());
  save(amount::add(TotalCoins, drive.coinsCounter));
  if (auto* claim = ClaimBtn.get()) claim->setActive(false);
  if (auto* twice = DOubleBTn.get()) twice->setActive(false);
  // The finish already paid the drive's coins once; the panel counts up to both, what the wallet got.
  const int paid = drive.coinsCounter;
  drive.showCoinsRising(paid, static_cast<int>(amount::clamp(std::int64_t{paid} * 2)));
  invoke("ShowNextCard", drive.coinsRiseSeconds() + kNextCardPause);
}

void MainCoinController::ShowNextCard() {
  if (MainScene* drive = MainScene::instance.get())
    if (GameObject* panel = drive->NExtBtn.get()) panel->setActive(false);
  if (auto* next = NextBtn.get()) next->setActive(true);
}

}  // namespace sg
