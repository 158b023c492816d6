// buying_car.h — buys a locked vehicle for 500 coins from the wallet; too few coins shows a
// notice for 1 s and changes nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace sg {

class BuyingCar : public Component {
 public:
  static constexpr int kPrice = 500;

  std::vector<Ref<Button>> rewardedBtn;  // the lock buttons, by the index the buy buttons pass
  Ref<GameObject> noTEnoughCoins;

  void start() override { checkSceneUnlocking(); }

  void checkSceneUnlocking();
  void Sucess(int temp);
  void noTEnoughCoins_Active();
  // Bound to a price button ahead of its second-tap guard: with too few coins the notice shows
  // on the first tap already, so that tap is answered too.
  void PriceTapped();
};

}  // namespace sg
