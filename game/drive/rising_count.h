// rising_count.h — a number on a Text that counts up to a new value over a moment, so a
// child sees a prize grow (the drive's coins after the multiply video) instead of a jump.
#pragma once

#include "engine/core/component.h"

namespace sg {

class RisingCount : public Component {
 public:
  float seconds = 1.0f;  // how long the count takes to get there

  // Counts the Text of this object from `from` up (or down) to `to`.
  void rise(int from, int to);
  bool rising() const { return rising_; }

  void update() override;

 private:
  void show(int value);

  int from_ = 0;
  int to_ = 0;
  float elapsed_ = 0;
  bool rising_ = false;
};

}  // namespace sg
