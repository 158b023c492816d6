#include "game/rewards/main_coin_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/reflect/type_registry.h"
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
}

namespace {

// The balance is a 32-bit value that wraps like the stored integer of a phone build would,
// instead of overflowing into undefined behaviour.
std::int32_t wrapped(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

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
  TotalCoins = wrapped(Engine::get().store().getInt(kBalanceKey));
  showStored();
}

void MainCoinController::save(std::int32_t balance) {
  TotalCoins = balance;
  Engine::get().store().setInt(kBalanceKey, TotalCoins);
  showStored();
}

void MainCoinController::showStored() {
  CoinsContainer->setText(std::to_string(Engine::get().store().getInt(kBalanceKey)));
}

void MainCoinController::addingCoin(int temp) {
  playCoinSound();
  save(wrapped(std::int64_t{TotalCoins} + temp));
}

void MainCoinController::ChargingCoin(int temp) {
  playCoinSound();
  save(wrapped(std::int64_t{TotalCoins} - temp));
}

void MainCoinController::Claim_() {
  playCoinSound();
  if (auto* burst = CoinsParticles.get()) burst->play();
  MainScene& drive = MainScene::current();
  if (auto* panel = drive.NExtBtn.get()) panel->setActive(false);
  save(wrapped(std::int64_t{TotalCoins} + drive.coinsCounter));
  if (auto* next = NextBtn.get()) next->setActive(true);
  if (auto* claim = ClaimBtn.get()) claim->setActive(false);
  if (auto* twice = DOubleBTn.get()) twice->setActive(false);
}

}  // namespace sg
