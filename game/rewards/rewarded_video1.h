// rewarded_video1.h — a rewarded video for coins: on the drive's finish panel ("DoubleCoins")
// it pays the drive's coins times 4, on the coin pop-up ("RewadingExtra") 500 coins.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace sg {

class RewardedVideo1 : public Component {
 public:
  static constexpr int kMultiplier = 4;
  static constexpr int kExtraCoins = 500;

  Ref<GameObject> PopUp;
  Ref<GameObject> ClainBtn;
  Ref<GameObject> DoubleCoinbtn;
  Ref<GameObject> NextBtn;
  Ref<GameObject> nointernet;
  std::string DoubleCoins;
  std::string RewadingExtra;

  void start() override;
  void OnPressed();
  void Sucess();
  void unsucesfull();
  void turnoffimage();
  // After the multiply video: the finish panel goes and the go-on card shows, as after a claim.
  void ShowNextCard();
};

}  // namespace sg
