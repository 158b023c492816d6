/*
 * `rise` stores the two ends and shows the first; `update` then moves the text along by elapsed
 * time until the target is reached. A new `rise` during a count simply starts over.
 */
#include "game/drive/rising_count.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/require_component.h"
#include "engine/reflect/type_registry.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"

namespace sg {

SG_REFLECT(RisingCount) {
  t.field("seconds", &RisingCount::seconds);
  t.property<bool>("rising", [](const RisingCount& r) { return r.rising(); });
}

void RisingCount::rise(int from, int to) {
  from_ = from;
  to_ = to;
  elapsed_ = 0;
  rising_ = true;
  show(from);
}

void RisingCount::show(int value) { requireComponent<Text>(gameObject(), "text to count on").setText(std::to_string(value)); }

void RisingCount::update() {
  if (!rising_) return;
  elapsed_ += static_cast<float>(Time::current().deltaTime());
  // A duration of zero or less avoids the division and finishes on the first update.
  const float part = seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1.0f;
  // From 10 to 30 at part 0.25 shows 15. At part 1 the result is exactly `to_`.
  show(from_ + static_cast<int>(std::lround(static_cast<double>(to_ - from_) * part)));
  if (part >= 1.0f) rising_ = false;
}

}  // namespace sg
