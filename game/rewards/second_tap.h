// second_tap.h — a button that spends something asks for a second tap: the first tap makes
// it grow, and only a second tap on it within `seconds` runs `onConfirm`. Left
// alone, it shrinks back and the next tap is a first tap again. So a child's stray tap on a
// price spends nothing.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"

namespace sg {

class SecondTap : public Component {
 public:
  std::vector<ButtonBinding> onConfirm;
  float seconds = 3.0f;     // how long the grown button waits for its second tap
  float grownScale = 1.2f;
  float growSeconds = 0.15f;

  bool armed() const { return armed_; }

  void update() override;
  void onDisable() override;

  // Bound to the button's click.
  void Tap();

 private:
  void relax();

  bool armed_ = false;
  float waited_ = 0;
};

}  // namespace sg
