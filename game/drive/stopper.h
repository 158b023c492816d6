// stopper.h — what the car's "Stopper" part meets on the course: the finish line ends the
// drive, a coin is picked up (it rises, shrinks and fades), a box plays its animation. Only
// an object named exactly "Stopper" reacts; the others are known by their names.
#pragma once

#include "engine/core/component.h"

namespace sg {

class Stopper : public Component {
 public:
  static constexpr float kCoinRise = 4;
  static constexpr float kCoinRiseSeconds = 0.5f;
  static constexpr float kCoinShrinkSeconds = 0.2f;
  static constexpr float kCoinFadeSeconds = 0.2f;
  static constexpr float kBoxColliderSeconds = 1;

  Ref<GameObject> tesr;

  void onTriggerEnter(Collider2D& other) override;
  void onCollisionEnter(const Collision2D& collision) override;

  void SwitchitOff();

 private:
  bool isStopper() const;
  void finish(GameObject& line);
  void pickUp(GameObject& coin);
};

}  // namespace sg
