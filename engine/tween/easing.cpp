/*
 * Turns linear progress into eased progress by arithmetic on the enumerator's value. ease()
 * settles both ends and Linear first, then splits the rest into a family and a kind, and shaped()
 * derives the out and in-out forms from the family's in curve. The name lookups index kNames by
 * the same value, so enumerators, names and family cases must keep one order.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sg {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness; each branch shifts t to its own vertex before squaring. For t
// = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.7656.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return t -= 1.5f / d, n * t * t + 0.75f;
  if (t < 2.5f / d) return t -= 2.25f / d, n * t * t + 0.9375f;
  return t -= 2.625f / d, n * t * t + 0.984375f;
}

// In, out and in-out from one "in" curve: out is the mirror, in-out joins both halves.
template <class In>
float shaped(int kind, float t, In in) {
  switch (kind) {
    case 0: return in(t);
    case 1: return 1 - in(1 - t);
    // With x * x, t = 0.25 gives in(0.5) / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875, so the
    // halves meet at 0.5.
    default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
}

constexpr std::array<std::string_view, 31> kNames = {
    "Linear",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InSine", "OutSine", "InOutSine",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

}  // namespace

float ease(Ease curve, float t) {
  if (!(t > 0)) return 0;  // also catches NaN
  if (t >= 1) return 1;
  if (curve == Ease::Linear) return t;
  // Linear is 0, so the families start at 1. OutSine is 14: index 13, family 4, kind 1.
  const int index = static_cast<int>(curve) - 1;
  const int family = index / 3, kind = index % 3;
  switch (family) {
    case 0: return shaped(kind, t, [](float x) { return x * x; });
    case 1: return shaped(kind, t, [](float x) { return x * x * x; });
    case 2: return shaped(kind, t, [](float x) { return x * x * x * x; });
    case 3: return shaped(kind, t, [](float x) { return x * x * x * x * x; });
    case 4: return shaped(kind, t, [](float x) { return 1 - std::cos(x * kPi / 2); });
    // Without the test, x = 0 would give 2^-10, about 0.001, instead of 0.
    case 5: return shaped(kind, t, [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * x - 10); });
    case 6: return shaped(kind, t, [](float x) { return 1 - std::sqrt(std::max(0.0f, 1 - x * x)); });
    case 7: {
      // In-out back overshoots further than the halves of in and out would.
      const float s = kind == 2 ? kBackInOut : kBack;
      return shaped(kind, t, [s](float x) { return x * x * ((s + 1) * x - s); });
    }
    case 8: {
      const float period = kind == 2 ? 0.45f : 0.3f;
      return shaped(kind, t, [period](float x) {
        if (x <= 0) return 0.0f;
        // A quarter period of shift makes the sine -1 at x = 1, so the curve ends at 1.
        const float s = period / 4;
        return -std::pow(2.0f, 10 * (x - 1)) * std::sin((x - 1 - s) * (2 * kPi) / period);
      });
    }
    case 9: return shaped(kind, t, [](float x) { return 1 - outBounce(1 - x); });
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

std::string_view easeName(Ease curve) {
  auto i = static_cast<std::size_t>(curve);
  return i < kNames.size() ? kNames[i] : std::string_view("?");
}

}  // namespace sg
