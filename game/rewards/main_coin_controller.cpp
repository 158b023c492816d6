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
  t.field("CoinsContainer", &MainCoinController::CoinsContainer).required();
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

void MainCoinController::change(std::int64_t coins) {
  Store& store = Engine::get().store();
  // Onto what the store holds, not onto a copy a change undone since may have left behind;
  // and if this change is undone, the copy and the text go back with the store.
  Ref<MainCoinController> self(this);
  store.onUndo([self] {
    if (!self) return;
    self->TotalCoins = amount::read(Engine::get().store(), kBalanceKey);
    self->showStored();
  });
  TotalCoins = amount::add(amount::read(store, kBalanceKey), coins);
  store.setInt(kBalanceKey, TotalCoins);
  showStored();
}

void MainCoinController::showStored() {
  CoinsContainer->setText(std::to_string(amount::read(Engine::get().store(), kBalanceKey)));
}

void MainCoinController::addingCoin(int temp) {
  playCoinSound();
  change(temp);
}

void MainCoinController::ChargingCoin(int temp) {
  playCoinSound();
  change(-std::int64_t{temp});
}

void MainCoinController::Claim_() {
  playCoinSound();
  if (auto* burst = CoinsParticles.get()) burst->play();
  MainScene& drive = MainScene::current();
  Store& store = Engine::get().store();
  Store::Change claim(store);
  // Undone, nothing was paid: the panel offers the claim again.
  store.onUndo([panel = drive.NExtBtn, shown = drive.NExtBtn && drive.NExtBtn->activeSelf()] {
    if (panel) panel->setActive(shown);
  });
  if (auto* panel = drive.NExtBtn.get()) panel->setActive(false);
  change(drive.coinsCounter);
  if (auto* next = NextBtn.get()) next->setActive(true);
  if (auto* claim = ClaimBtn.get()) claim->setActive(false);
  if (auto* twice = DOubleBTn.get()) twice->setActive(false);
}

}  // namespace sg
