// A price button sent away mid-grow (the window closed on the first tap) comes back at its
// own size and waiting for a first tap.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "game/rewards/second_tap.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

class SecondTapTest : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
};

TEST_F(SecondTapTest, SentAwayMidGrowItComesBackAtItsOwnSize) {
  Scene& s = openJson(R"({"objects":[{"name":"Buy","components":[{"type":"SecondTap","growSeconds":0.15}]}]})");
  GameObject* buy = s.findByPath("Buy");
  buy->getComponent<SecondTap>()->Tap();
  frames(3);  // part of the way grown
  ASSERT_GT(buy->transform().localScale().x, 1.0f);
  buy->setActive(false);
  frames(30);  // past the grow's end
  buy->setActive(true);
  frames(1);
  EXPECT_FLOAT_EQ(buy->transform().localScale().x, 1.0f);
  EXPECT_FALSE(buy->getComponent<SecondTap>()->armed());
}

}  // namespace
}  // namespace sg::test
