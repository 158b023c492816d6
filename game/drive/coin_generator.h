// coin_generator.h — one flying coin of the plane flight (the template and every copy made
// from it): it crosses the sky to the left and is removed at the far side, unless a plane
// touches it first, when it rises, shrinks and fades out and counts for the flight.
#pragma once

#include "engine/core/component.h"

namespace sg {

class CoinGenerator : public Component {
 public:
  static constexpr float kFlyToX = -15.0f;
  static constexpr float kFlySeconds = 5.0f;
  static constexpr float kRise = 4.0f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.2f;
  static constexpr float kFadeSeconds = 0.2f;

  void start() override;
  void onTriggerEnter(Collider2D& other) override;

 private:
  void remove();
};

}  // namespace sg
