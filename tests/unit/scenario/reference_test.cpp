// What scenario references name, walked through fields, components, properties and children.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/class_wide_state.h"
#include "engine/reflect/type_registry.h"
#include "engine/scenario/reference.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// One member for each shape a reference can walk: a single object, a list of objects, a plain
// value and a class-wide value.
class Station : public Component {
 public:
  Ref<GameObject> Blower;
  std::vector<Ref<GameObject>> Items;
  int stage = 2;
  static inline bool nightShift = false;  // class-wide
};

// References are matched against the strings registered here, so renaming one breaks the reference
// texts in the tables below. `classField` takes the address of a static, which is why `nightShift`
// can be read without an instance.
SG_REFLECT(Station) {
  t.field("Blower", &Station::Blower);
  t.field("Items", &Station::Items);
  t.field("stage", &Station::stage);
  t.classField("nightShift", &Station::nightShift);
}

// A class of which no object is open: its class-wide values are still reached.
class Depot : public Component {
 public:
  static inline int opensAt = 7;
  int bays = 3;
};

// The two kinds of registration behave differently here: with no Depot in the scene,
// `@Depot.opensAt` resolves, while `@Depot.bays` throws ReferenceError.
SG_REFLECT(Depot) {
  t.classField("opensAt", &Depot::opensAt);
  t.field("bays", &Depot::bays);
}

struct GameStateForTest {
  int sceneNumber = 4;
  float speed = 1.5f;
};
GameStateForTest gState;
// SetAndTargets changes it; the other cases read its start values.
SG_CLASS_WIDE_STATE(GameStateForTest) { gState = {}; }

SG_REFLECT(GameStateForTest) {
  t.field("sceneNumber", &GameStateForTest::sceneNumber);
  t.field("speed", &GameStateForTest::speed);
}
// Registration runs while the program's globals are initialised, before a test body starts. The
// comma expression makes the initialiser `true` whatever `addGlobal` returns, and `maybe_unused`
// is there because nothing reads the constant. References must say `TestState`, the name given
// here, not the struct's name.
[[maybe_unused]] const bool gStateRegistered =
    (TypeRegistry::instance().addGlobal("TestState", typeid(GameStateForTest), [] { return &gState; }), true);

class ReferenceTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Mud starts inactive and Leaf.1 has a dot in its name, since cases below depend on both.
    // Nozzle has no position of its own, so Tip's offset adds straight onto Blower's.
    openJson(R"({"objects":[
      {"name":"Wash","components":[{"type":"Station","Blower":"/Tools/Blower","Items":["/Dirt/Leaf.1","/Dirt/Mud"]}]},
      {"name":"Tools","children":[
        {"name":"Blower","position":[1,2],"components":[{"type":"LifecycleProbe","label":"blow"}],
         "children":[{"name":"Nozzle","children":[{"name":"Tip","position":[0,1]}]}]}]},
      {"name":"Dirt","children":[{"name":"Leaf.1"},{"name":"Mud","active":false}]}]})");
  }
  // Resolves afresh on each call, so it shows a value set just before. A ReferenceError passes
  // through to the caller.
  std::string text(const std::string& ref) {
    return resolveReference(ref, engine_->world(), engine_->scenes()).text();
  }
};

TEST_F(ReferenceTest, TableOfReferences) {
  // Positions read in world space: Blower at 1,2 plus Tip's 0,1 gives `1,3,0`.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@Station.stage", "2"},
      {"@Station.Blower", "/Tools/Blower"},
      {"@Station.Blower.LifecycleProbe.label", "blow"},  // component on the referred object
      {"@Station.Blower.position", "1,2,0"},             // property of the referred object
      {"@Station.Blower.Tip.position", "1,3,0"},         // descendant by name, depth first
      {"@Station.Items.count", "2"},
      {"@Station.Items[1]", "/Dirt/Mud"},
      {"@Station.Items[1].active", "false"},
      {"@Station.Blower.LifecycleProbe.enabled", "true"},
      {"#Blower", "/Tools/Blower active"},
      {"#Leaf.1", "/Dirt/Leaf.1 active"},                // names may hold dots
      {"#Tools/Blower/Nozzle.childCount", "1"},
      {"#Tip.parent", "/Tools/Blower/Nozzle"},
      {"#Dirt/Mud", "/Dirt/Mud inactive"},               // a path finds inactive objects
      {"@TestState.sceneNumber", "4"},
      {"@TestState.speed", "1.5"},
  };
  for (auto& [ref, expected] : cases) EXPECT_EQ(text(ref), expected) << ref;
}

TEST_F(ReferenceTest, ClassWideValuesNeedNoLiveObject) {
  resolveReference("@Depot.opensAt", engine_->world(), engine_->scenes()).set("9");
  EXPECT_EQ(Depot::opensAt, 9);
  EXPECT_EQ(text("@Depot.opensAt"), "9");
  resolveReference("@Station.nightShift", engine_->world(), engine_->scenes()).set("true");
  EXPECT_TRUE(Station::nightShift) << "through a live component too";
  EXPECT_THROW(text("@Depot.bays"), ReferenceError) << "a member value still needs its object";
  // These statics outlive the test and, unlike `gState`, have no reset registered here, so their
  // start values are put back by hand.
  Depot::opensAt = 7;
  Station::nightShift = false;
}

TEST_F(ReferenceTest, ErrorsSayWhatIsMissing) {
  // `#Mud` fails because a bare name looks among active objects, although the path `#Dirt/Mud`
  // finds the same object in the table above.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@Rocket.speed", "no component class or game state named `Rocket`"},
      {"#Mud", "no active object named `Mud` in the open scenes"},
      {"@Station.Blower.Wheels", "`@Station.Blower.Wheels`: /Tools/Blower has no field, component, property or child `Wheels`"},
      {"@Station.stage.more", "`@Station.stage.more`: `stage` is a value, it has no `more`"},
      {"@Station.stage[0]", "`@Station.stage[0]`: `stage` is not a list field"},
  };
  for (auto& [ref, message] : cases) {
    try {
      text(ref);
      // Without this line a reference that wrongly resolves would pass unnoticed. ADD_FAILURE does
      // not return, so the remaining rows still run.
      ADD_FAILURE() << ref << " resolved";
    } catch (const ReferenceError& e) {
      EXPECT_EQ(std::string(e.what()), message) << ref;
    }
  }
}

TEST_F(ReferenceTest, OutOfRangeIndexReadsAsAMessageNotACrash) {
  // Two entries make 0 and 1 the valid indexes. Index 5 yields a text in place of the value, and
  // no exception.
  EXPECT_EQ(text("@Station.Items[5]"), "<index 5 out of range, 2 entries>");
}

TEST_F(ReferenceTest, SetAndTargets) {
  resolveReference("@Station.stage", engine_->world(), engine_->scenes()).set("5");
  EXPECT_EQ(text("@Station.stage"), "5");
  resolveReference("@TestState.speed", engine_->world(), engine_->scenes()).set("0.25");
  EXPECT_FLOAT_EQ(gState.speed, 0.25f);
  // The path is good and the text does not fit an int, hence FieldError and not ReferenceError.
  EXPECT_THROW(resolveReference("@Station.stage", engine_->world(), engine_->scenes()).set("many"), FieldError);
  auto blower = resolveReference("@Station.Blower", engine_->world(), engine_->scenes());
  // ASSERT leaves the test on null, before the next line dereferences the pointer.
  ASSERT_NE(blower.targetObject(), nullptr);
  EXPECT_EQ(blower.targetObject()->path(), "/Tools/Blower");
}

TEST(ScenarioValues, NumbersCompareToATenThousandth) {
  // The first pair differs by 0.00003 and counts as equal, the second by 0.0003 and does not.
  // Lists are compared number by number and must have the same length; other text must match in
  // case too.
  EXPECT_TRUE(scenarioValuesEqual("0.50003", "0.5"));
  EXPECT_FALSE(scenarioValuesEqual("0.5003", "0.5"));
  EXPECT_TRUE(scenarioValuesEqual("1,2.00001,0", "1,2,0"));
  EXPECT_FALSE(scenarioValuesEqual("1,2", "1,2,0"));
  EXPECT_TRUE(scenarioValuesEqual("true", "true"));
  EXPECT_FALSE(scenarioValuesEqual("Loading", "loading"));
}

}  // namespace
}  // namespace sg::test
