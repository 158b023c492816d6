// main_coin_controller.h — the coin wallet of a scene: the balance saved under "Total_Coin",
// the text that shows it, and the finish panel's claim. The store is the truth: every change
// is written at once and the text shows the value read back. Reached through `instance`.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/text.h"

namespace sg {

class MainCoinController : public Component {
 public:
  static constexpr const char* kBalanceKey = "Total_Coin";

  // The wallet of the open scene; reads null once that scene has ended.
  static inline Ref<MainCoinController> instance;

  Ref<Text> CoinsContainer;
  std::int64_t TotalCoins = 0;  // the stored balance as last read or written, within 0..amount::kMax
  Ref<GameObject> NextBtn;
  Ref<GameObject> ClaimBtn;
  Ref<GameObject> DOubleBTn;
  Ref<ParticleSystem> CoinsParticles;

  // The wallet callers use; throws (and so is logged) when the scene has none.
  static MainCoinController& current();

  void start() override;

  void addingCoin(int temp);
  void ChargingCoin(int temp);
  void Claim_();
  // After a claim or the multiply video has risen the count: the finish panel goes and the
  // go-on card shows.
  void ShowNextCard();

  static constexpr float kNextCardPause = 0.4f;  // the risen count stays a moment before the card

 private:
  // Adds `coins` (taken out when below 0) to the stored balance, then shows what the store
  // holds now.
  void change(std::int64_t coins);
  void showStored();
};

}  // namespace sg
