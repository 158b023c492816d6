/*
 * Pays for a watched video in one of two ways, chosen by the texts set in DoubleCoins and
 * RewadingExtra: the drive's coins multiplied, or a fixed amount with the pop-up closed. Each
 * payment runs inside one store change, and its onUndo step puts back what the store does not
 * hold, such as the drive's count and which panels are shown.
 */
#include "game/rewards/rewarded_video1.h"

#include "engine/core/engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/store/stored_amount.h"
#include "game/audio/sound_manager.h"
#include "game/drive/main_scene.h"
#include "game/rewards/main_coin_controller.h"
#include "game/rewards/vehicle_unlock.h"
#include "game/rewards/video_buttons.h"

namespace sg {

SG_REFLECT(RewardedVideo1) {
  // What a paid video reaches for: refused at load when missing, not found out by the prize.
  t.field("PopUp", &RewardedVideo1::PopUp).requiredWhen("RewadingExtra", "RewadingExtra");
  t.field("ClainBtn", &RewardedVideo1::ClainBtn).requiredWhen("DoubleCoins", "DoubleCoins");
  t.field("DoubleCoinbtn", &RewardedVideo1::DoubleCoinbtn).requiredWhen("DoubleCoins", "DoubleCoins");
  t.field("NextBtn", &RewardedVideo1::NextBtn).requiredWhen("DoubleCoins", "DoubleCoins");
  t.field("nointernet", &RewardedVideo1::nointernet).required();
  t.field("DoubleCoins", &RewardedVideo1::DoubleCoins);
  t.field("RewadingExtra", &RewardedVideo1::RewadingExtra);
  t.op("OnPressed", &RewardedVideo1::OnPressed);
  t.op("Sucess", &RewardedVideo1::Sucess);
  t.op("unsucesfull", &RewardedVideo1::unsucesfull);
  t.op("turnoffimage", &RewardedVideo1::turnoffimage);
  t.op("ShowNextCard", &RewardedVideo1::ShowNextCard);
}

void RewardedVideo1::start() { video_buttons::hideWhenNoVideos(*this, "RewardedVideo1", PopUp); }

void RewardedVideo1::OnPressed() {
  SoundManager& sound = SoundManager::current();
  sound.PlayEffect(sound.SingleSound.at(0));
  // The callbacks check this Ref first, since the scene may have closed while the video played.
  Ref<RewardedVideo1> self(this);
  unlock::showRewardedVideo([self] { if (self) self->Sucess(); },
                            [self] { if (self) self->unsucesfull(); });
}

void RewardedVideo1::Sucess() {
  Store& store = Engine::get().store();
  Store::Change reward(store);
  // DoubleCoins is tested first, so with both texts set only the drive's prize is paid; with
  // neither, nothing is.
  if (DoubleCoins == "DoubleCoins") {
    MainScene& drive = MainScene::current();
    const int before = drive.coinsCounter;
    // Undone, the prize was never paid: the drive's count and the panel's offer come back.
    store.onUndo([drive = Ref<MainScene>(&drive), before, claim = ClainBtn, claimShown = ClainBtn->activeSelf(),
                  twice = DoubleCoinbtn, twiceShown = DoubleCoinbtn->activeSelf()] {
      if (drive) drive->coinsCounter = before;
      if (claim) claim->setActive(claimShown);
      if (twice) twice->setActive(twiceShown);
    });
    ClainBtn->setActive(false);
    DoubleCoinbtn->setActive(false);
    // The product is made in 64 bits and clamped before it goes back to int, so a large count
    // cannot overflow. From 50 coins the wallet gets 50 * kMultiplier, and the panel rises from 50
    // to 50 plus that, as the finish had already paid the first 50.
    drive.coinsCounter = static_cast<int>(amount::clamp(std::int64_t{drive.coinsCounter} * kMultiplier));
    MainCoinController& wallet = MainCoinController::current();
    wallet.addingCoin(drive.coinsCounter);
    if (auto* burst = wallet.CoinsParticles.get()) burst->play();
    // The panel's count rises to all the wallet received (the finish's coins and the video's);
    // then the panel gives way to the go-on card.
    drive.showCoinsRising(before, static_cast<int>(amount::clamp(std::int64_t{before} + drive.coinsCounter)));
    // The card waits for the count to finish and 0.4 s more: a rise of 1 s brings it after 1.4 s.
    invoke("ShowNextCard", drive.coinsRiseSeconds() + MainCoinController::kNextCardPause);
  } else if (RewadingExtra == "RewadingExtra") {
    store.onUndo([popUp = PopUp, shown = PopUp->activeSelf()] {
      if (popUp) popUp->setActive(shown);
    });
    PopUp->setActive(false);
    // The wallet is written within the same change, so an undo takes back the coins and shows the
    // pop-up again.
    MainCoinController::current().addingCoin(kExtraCoins);
    unlock::logRewardGiven(*this);
  }
}

// The delayed call above is made on this component by name, so it needs its own ShowNextCard to
// pass the work to the wallet.
void RewardedVideo1::ShowNextCard() { MainCoinController::current().ShowNextCard(); }

void RewardedVideo1::unsucesfull() { unlock::showNotice(*this, nointernet, "turnoffimage"); }

void RewardedVideo1::turnoffimage() { nointernet->setActive(false); }

}  // namespace sg
