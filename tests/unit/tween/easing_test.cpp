// easing_test.cpp — every curve starts at 0 and lands exactly on 1 (tweens rely on it to end
// on their end value), known midpoints of each family, and the names content files use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/easing.h"

namespace {

using sg::Ease;

constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InQuad,     Ease::OutQuad,     Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,
    Ease::InOutQuint, Ease::InSine,    Ease::OutSine,     Ease::InOutSine,   Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,     Ease::InOutCirc,   Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(Easing, EveryCurveStartsAtZeroEndsExactlyAtOneAndIsContinuousInBetween) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(sg::easeName(e)));
    EXPECT_EQ(sg::ease(e, 0), 0.0f);
    EXPECT_EQ(sg::ease(e, 1), 1.0f);
    EXPECT_EQ(sg::ease(e, -0.5f), 0.0f);  // clamped, never extrapolated
    EXPECT_EQ(sg::ease(e, 2.0f), 1.0f);
    EXPECT_EQ(sg::ease(e, std::nanf("")), 0.0f);
    // No jumps: small steps in t give small steps in value, also next to both ends.
    float previous = 0;
    for (int i = 1; i <= 1000; ++i) {
      float v = sg::ease(e, i / 1000.0f);
      ASSERT_LT(std::fabs(v - previous), 0.05f) << "at t=" << i / 1000.0f;
      previous = v;
    }
  }
}

TEST(Easing, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1 - std::cos(3.14159265f / 4)},
      {Ease::InOutSine, 0.25f, (1 - std::cos(3.14159265f / 4)) / 2},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, 0.125f * (2.70158f - 2 * 1.70158f)},  // below zero: it winds up first
      {Ease::OutBack, 0.5f, 1 - 0.125f * (2.70158f - 2 * 1.70158f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutElastic, 0.5f, 1 + std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2 * 3.14159265f / 0.3f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(sg::easeName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(sg::ease(c.ease, c.t), c.expected, 1e-5f);
  }
  EXPECT_GT(sg::ease(Ease::OutBack, 0.7f), 1.0f);  // overshoots, then settles
}

TEST(Easing, DefaultIsOutQuadAndNamesRoundTrip) {
  EXPECT_EQ(sg::kDefaultEase, Ease::OutQuad);
  for (Ease e : kAll) EXPECT_EQ(sg::easeFromName(sg::easeName(e)), e);
  EXPECT_EQ(sg::easeFromName("outQuad"), std::nullopt);  // names are exact
  EXPECT_EQ(sg::easeFromName(""), std::nullopt);
}

}  // namespace
