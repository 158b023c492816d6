// The sky's wrap-around: however far an object is past the left edge, one frame brings it
// round to where whole spans to the right would, without a loop that counts the spans.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/drive/sky_drift.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

struct Wrap {
  const char* name;
  friend void PrintTo(const Wrap& c, std::ostream* os) { *os << c.name; }
  float x, leftEdge, span, expected;
};

class SkyDriftWrap : public EngineTest, public ::testing::WithParamInterface<Wrap> {};

TEST_P(SkyDriftWrap, LandsWithinOneSpanOfTheEdge) {
  Scene& s = openJson(R"({"objects":[{"name":"Cloud","components":[{"type":"SkyDrift","speed":0}]}]})");
  GameObject* cloud = s.findByPath("Cloud");
  auto* drift = cloud->getComponent<SkyDrift>();
  drift->leftEdge = GetParam().leftEdge;
  drift->span = GetParam().span;
  cloud->transform().setLocalPosition({GetParam().x, 2, 0});
  frames(1);
  Vec3 p = cloud->transform().localPosition();
  EXPECT_NEAR(p.x, GetParam().expected, std::fabs(GetParam().expected) * 1e-6 + 1e-4);
  EXPECT_GE(p.x, GetParam().leftEdge);
  EXPECT_FLOAT_EQ(p.y, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkyDriftWrap,
    ::testing::Values(Wrap{"just_past", -15, -14, 28, 13}, Wrap{"three_spans_past", -14 - 3 * 28 - 1, -14, 28, 13},
                      Wrap{"on_the_edge", -14, -14, 28, -14}, Wrap{"right_of_the_edge", 5, -14, 28, 5},
                      // Values no scene may hold, set by code: a frame still ends at once.
                      Wrap{"far_edge", 0, 1e30f, 28, 1e30f}, Wrap{"tiny_span", -14, 0, 1e-30f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sg::test
