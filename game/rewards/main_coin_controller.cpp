#include "game/rewards/main_coin_controller.h"

#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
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
  t.op("ShowNextCard", &MainCoinController::ShowNextCard);
}

namespace {

// The methods below call this first, so the throw from at(0) on an empty SingleSound comes before
// any balance has changed.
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
  // Undone, nothing was paid: the panel offers the claim (and the video) again.
  auto shown = [](const Ref<GameObject>& o) { return o && o->activeSelf(); };
  store.onUndo([claimBtn = ClaimBtn, twice = DOubleBTn, claimShown = shown(ClaimBtn), twiceShown = shown(DOubleBTn)] {
    if (claimBtn) claimBtn->setActive(claimShown);
    if (twice) twice->setActive(twiceShown);
  });
  change(drive.coinsCounter);
  if (auto* claim = ClaimBtn.get()) claim->setActive(false);
  if (auto* twice = DOubleBTn.get()) twice->setActive(false);
  claim.commit();
  // Paid. The go-on card comes after the count whatever the count can show; the finish paid
  // the drive's coins once already, so the panel counts up to both, what the wallet got.
  invoke("ShowNextCard", drive.coinsRiseSeconds() + kNextCardPause);
  const int paid = drive.coinsCounter;
  World::guard(this, "the claim's count-up", [&drive, paid] {
    drive.showCoinsRising(paid, static_cast<int>(amount::clamp(std::int64_t{paid} * 2)));
  });
}

void MainCoinController::ShowNextCard() {
  if (MainScene* drive = MainScene::instance.get())
    if (GameObject* panel = drive->NExtBtn.get()) panel->setActive(false);
  if (auto* next = NextBtn.get()) next->setActive(true);
}

}  // namespace sg
