// Ref: a destroyed target reads as null through get(), and using it through `*` or `->`
// throws naming what it was, which the callback guard logs while the frame goes on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/reflect/type_registry.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

class Poker : public Component {
 public:
  Ref<GameObject> target;
  Ref<Poker> peer;
  int updates = 0;
  void update() override {
    ++updates;
    target->setActive(true);  // throws once the target is gone
  }
};

SG_REFLECT(Poker) {
  t.field("target", &Poker::target);
  t.field("peer", &Poker::peer);
}

using RefTest = EngineTest;

TEST_F(RefTest, UsingADestroyedTargetThrowsNamingItsPath) {
  Scene& scene = openJson(R"({"objects": [
      {"name": "Car", "children": [{"name": "wheel_Front"}]},
      {"name": "Poker", "components": [{"type": "Poker", "target": "/Car/wheel_Front"}]}]})");
  Ref<GameObject> wheel = scene.findByPath("/Car/wheel_Front");
  Ref<Component> poker = scene.findByPath("/Poker")->getComponent<Poker>();
  frames(1);
  EXPECT_EQ(wheel->name(), "wheel_Front");

  destroy(*scene.findByPath("/Car"));  // the parent takes the wheel with it
  frames(2);
  EXPECT_EQ(wheel.get(), nullptr);
  EXPECT_TRUE(wheel.dead());
  EXPECT_THROW(
      {
        try {
          (void)wheel->name();
        } catch (const DeadReference& e) {
          EXPECT_THAT(e.what(), ::testing::HasSubstr("/Car/wheel_Front"));
          throw;
        }
      },
      DeadReference);
  EXPECT_THROW((void)*wheel, DeadReference);

  // The poker's update threw each frame after the wheel went; the guard logged it and the
  // game went on calling it.
  auto* p = static_cast<Poker*>(poker.get());
  EXPECT_EQ(p->updates, 3);
  EXPECT_THAT(logSince(), ::testing::Contains(::testing::AllOf(::testing::HasSubstr("update of Poker on /Poker"),
                                                                ::testing::HasSubstr("/Car/wheel_Front"))));
}

TEST_F(RefTest, ComponentRefsNameTheirClassAndObject) {
  Scene& scene = openJson(R"({"objects": [{"name": "A", "components": [{"type": "Poker"}]}]})");
  Ref<Poker> a = scene.findByPath("/A")->getComponent<Poker>();
  Ref<Component> asBase = a;  // converting keeps the life record
  destroy(*a);
  frames(1);
  EXPECT_EQ(asBase.get(), nullptr);
  try {
    (void)asBase->enabled();
    FAIL() << "expected DeadReference";
  } catch (const DeadReference& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Poker on /A"));
  }
}

TEST_F(RefTest, ANeverSetRefSaysSoAndIsNotDead) {
  Ref<GameObject> empty;
  EXPECT_FALSE(empty.dead());
  EXPECT_FALSE(empty);
  try {
    (void)empty->name();
    FAIL() << "expected DeadReference";
  } catch (const DeadReference& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("never set"));
  }
}

}  // namespace
}  // namespace sg::test
