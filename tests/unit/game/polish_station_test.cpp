// The polish station on a small scene: the cloth and buffer rules' step counts at the fade
// bounds, the star patterns of two- and three-layer vehicles, the fuel stage that gives no
// stars, the gauge and FilledDone arriving together, and a nozzle that docks only on the
// filler and only once.
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/polish/polish_scene.h"
#include "game/state/game_manager.h"
#include "game/tools/tool_drag.h"
#include "game/tools/universal_collider.h"
#include "tests/unit/support/engine_fixture.h"
#include "tests/unit/support/station_scene.h"

namespace sg::test {
namespace {

// Returns one layer without a trailing comma, so the caller sets the separators. Its alpha is 0,
// the bound the cloth fades away from, and the 0.5 wide box leaves a gap between layers that are
// placed 1 apart.
std::string layer(int i, float x) {
  return R"({"name":"Polish)" + std::to_string(i) + R"(","tag":"PolishLayerCollider","position":[)" +
         std::to_string(x) + R"(,0],"components":[{"type":"SpriteRenderer","sprite":"bubble","color":[0.3,0.6,0.9,0]},)"
         R"({"type":"BoxCollider2D","size":[0.5,0.5]}]})";
}

// Car 0 has three layers, car 1 two; each set has its own filler.
std::string polishScene() {
  // Builds an inactive set with its layers, its filler and a decoy. The filler has the name
  // FuelCollider but the tag Untagged, while Decoy has the tag and another name, so a rule that
  // went by the tag would pick the wrong object. The decoy sits 3 above the filler, clear of a
  // nozzle placed there.
  auto set = [](const std::string& name, int layers) {
    std::string children, refs;
    for (int i = 0; i < layers; ++i) {
      children += layer(i, -2.0f + 1.0f * static_cast<float>(i)) + ",";
      refs += std::string(i ? "," : "") + "\"/" + name + "/Polish" + std::to_string(i) + "\"";
    }
    return R"({"name":")" + name + R"(","active":false,"components":[{"type":"CarPolishService","ActivePolish":[)" +
           refs + R"(],"FuelPlacer":"/)" + name + R"(/FuelCollider"}],"children":[)" + children +
           R"({"name":"FuelCollider","active":false,"tag":"Untagged","position":[3,0],
               "components":[{"type":"SpriteRenderer","sprite":"bubble"},{"type":"BoxCollider2D","size":[0.6,0.6],"isTrigger":true}]},
              {"name":"Decoy","tag":"FuelCollider","position":[3,3],
               "components":[{"type":"BoxCollider2D","size":[0.6,0.6],"isTrigger":true}]}]})";
  };
  std::string buttons;
  for (int i = 0; i < 3; ++i)
    buttons += std::string(i ? "," : "") + R"({"name":"Stage)" + std::to_string(i) +
               R"(","components":[{"type":"RectTransform"},{"type":"Image","sprite":"star"},{"type":"Button","enabled":)" +
               (i == 0 ? "true" : "false") + "}]}";
  // The drag component sits on the tool and the contact rule on a child, so tests fetch the rule
  // through a path such as /Cloth/PolishCloth. Fuel, written out below, carries both on one
  // object.
  auto tool = [](const char* name, const char* contact, float x) {
    return std::string(R"({"name":")") + name + R"(","active":false,"position":[)" + std::to_string(x) +
           R"(,4],"components":[{"type":"SpriteRenderer","sprite":"bubble"},{"type":"BoxCollider2D","size":[1,1]},{"type":"ToolDrag"}],
              "children":[{"name":")" + contact +
           R"(","components":[{"type":"CircleCollider2D","radius":0.2,"isTrigger":true},{"type":"UniversalCollider"}]}]})";
  };
  // The text continues the Canvas's child list that stationSceneOpening leaves open: Gauge and
  // Finish are added to it before the bracket closes. Bar is not declared here, so it has to come
  // from that opening too.
  return stationSceneOpening(buttons) + R"(,
       {"name":"Gauge","components":[{"type":"RectTransform"},{"type":"Image","sprite":"bar_fill","filled":true,"fillAmount":0}]},
       {"name":"Finish","active":false,"components":[{"type":"RectTransform"},{"type":"Image","sprite":"star"},{"type":"Button"}]}]},
    {"name":"Lift"},
    {"name":"Car0","active":false,"children":[{"name":"wheel_Front"},{"name":"wheel_Back"}]},
    {"name":"Car1","active":false,"children":[{"name":"wheel_Front"},{"name":"wheel_Back"}]},
    )" + set("Set0", 3) + "," + set("Set1", 2) + "," + tool("Cloth", "PolishCloth", -6) + "," +
         tool("BufferTool", "Buffer", -4) + R"(,
    {"name":"Fuel","active":false,"position":[-3,0],"components":[{"type":"SpriteRenderer","sprite":"bubble"},
       {"type":"BoxCollider2D","size":[0.6,0.6]},{"type":"ToolDrag"},{"type":"UniversalCollider"}]},
    {"name":"Shine","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Star1","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Star2","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Star3","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Station","components":[{"type":"PolishScene",
       "CollecitonOfTools":["/Cloth","/BufferTool","/Fuel"],
       "CarsSimpleCollection":["/Car0","/Car1"],"CarsSimpleCollection_Dirt":["/Set0","/Set1"],
       "PolishCloth":"/Cloth","Buffer":"/BufferTool","Fuel":"/Fuel","BgBlack":"/Lift",
       "FillingBar":"/Canvas/Bar","FillingValue":"/Canvas/Gauge","FinalBtnCar":"/Canvas/Finish",
       "CollectionBtn":["/Canvas/Stage0","/Canvas/Stage1","/Canvas/Stage2"],"ShineyPars":"/Shine",
       "StarPars":["/Star1","/Star2","/Star3"]}]}]})";
}

class PolishStation : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  // Picks the car before loading, since the station selects its vehicle by that choice. After one
  // frame the car hangs from the lift, and 125 frames later, 2 s at 60 a second with five to
  // spare, it has been let go. Tests call this first because station() and obj() need the loaded
  // scene.
  void open(int car) {
    GameManager::Instance().CarMoodselection = VehicleCategory::SimpleCars;
    GameManager::Instance().carSelection = car;
    scene_ = &openJson(polishScene());
    frames(1);
    EXPECT_EQ(station().SelctedVehicle->transform().parent(), &obj("/Lift").transform());
    frames(2 * 60 + 5);  // the lift has lowered the car
    EXPECT_EQ(station().SelctedVehicle->transform().parent(), nullptr);
  }
  // Tries the exact path, then the first object whose path ends with the name. Both sets hold a
  // Polish0, so callers write Set0/Polish0 to avoid getting whichever is visited first. A miss
  // throws, which fails the test with the name instead of dereferencing null.
  GameObject& obj(const std::string& name) {
    GameObject* o = scene_->findByPath(name);
    if (!o) scene_->visit([&](GameObject& g) { if (!o && g.path().ends_with(name)) o = &g; });
    if (!o) throw std::runtime_error("no " + name);
    return *o;
  }
  PolishScene& station() { return *PolishScene::instance; }
  Collider2D& collider(const std::string& path) { return *obj(path).getComponent<Collider2D>(); }
  float alpha(const std::string& path) { return obj(path).getComponent<SpriteRenderer>()->color.a; }
  // Returns a copy, so patterns collected step by step keep the state of their own step.
  std::vector<bool> stars() { return {station().BoolStar1, station().BoolStar2, station().BoolStar3}; }

  Scene* scene_ = nullptr;
};

TEST_F(PolishStation, StepCountsAtTheFadeBounds) {
  open(0);
  struct Case {
    const char* rule;
    float startAlpha;
    int countedAtStep;  // 0: never counted
    std::int32_t PolishScene::*counter;
  };
  // A whole fade takes 20 steps, 0.05 of alpha each, and the step after it finds the layer at its
  // bound and counts it: 20 + 1 = 21. From 0.5 the cloth needs 10 fading steps, hence 11.
  const std::vector<Case> cases = {
      {"/Cloth/PolishCloth", 0.0f, 21, &PolishScene::PolishCounter},  // 20 fading steps
      {"/BufferTool/Buffer", 1.0f, 21, &PolishScene::BufferCounter},
      {"/Cloth/PolishCloth", 1.0f, 1, &PolishScene::PolishCounter},  // already at its bound
      {"/BufferTool/Buffer", 0.0f, 1, &PolishScene::BufferCounter},
      {"/Cloth/PolishCloth", 0.5f, 11, &PolishScene::PolishCounter},
  };
  for (const Case& c : cases) {
    const std::string target = "Set0/Polish0";
    // The cases share one layer, and a counted layer has its collider switched off, so colour and
    // collider are both put back first.
    obj(target).getComponent<SpriteRenderer>()->color = {0.3f, 0.6f, 0.9f, c.startAlpha};
    collider(target).setEnabled(true);
    // Counts carry over from case to case, so a change is measured from here and not from zero.
    std::int32_t before = station().*c.counter;
    int counted = 0;
    // The limit of 30 lies beyond the longest expected count, 21; a layer that is never counted
    // leaves 0 and fails the comparison.
    for (int step = 1; step <= 30 && !counted; ++step) {
      obj(c.rule).getComponent<UniversalCollider>()->onTriggerStay(collider(target));
      if (station().*c.counter != before) counted = step;
    }
    EXPECT_EQ(counted, c.countedAtStep) << c.rule << " from alpha " << c.startAlpha;
    EXPECT_FALSE(collider(target).enabled()) << c.rule;
    SpriteRenderer& s = *obj(target).getComponent<SpriteRenderer>();
    EXPECT_EQ(s.color.r, c.countedAtStep > 1 ? 1.0f : 0.3f);  // a fade paints the layer white
    EXPECT_EQ(s.color.a > 0.5f, c.counter == &PolishScene::PolishCounter);
  }
  // A layer under the wrong rule is untouched.
  obj("Set0/Polish1").getComponent<SpriteRenderer>()->color.a = 0.4f;
  obj("/Cloth/PolishCloth").getComponent<UniversalCollider>()->onTriggerEnter(collider("Set0/Polish1"));
  EXPECT_FLOAT_EQ(alpha("Set0/Polish1"), 0.4f);
}

TEST_F(PolishStation, StarPatternsOfThreeAndTwoLayersAndAFreshStartForTheBuffer) {
  for (int car : {0, 1}) {
    open(car);
    std::size_t layers = station().ActivePolish.size();
    ASSERT_EQ(layers, car == 0 ? 3u : 2u);
    std::vector<std::vector<bool>> cloth, buffer;
    station().CallingBtns(0);
    for (std::size_t i = 0; i < layers; ++i) {
      station().Checking_ActivePolish();
      cloth.push_back(stars());
    }
    frames(40);  // the cloth slides out and the buffer's button comes alive
    EXPECT_TRUE(station().CollectionBtn[1]->enabled());
    station().CallingBtns(1);
    // The cloth stage ended with three stars lit; starting the buffer must clear them before its
    // own first layer counts.
    EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));
    for (std::size_t i = 0; i < layers; ++i) {
      station().Checking_ActivePolish_Disapear();
      buffer.push_back(stars());
    }
    using Pattern = std::vector<std::vector<bool>>;
    // Three layers light one star each. With two, the second layer lights stars 2 and 3 together,
    // so both cars end on a full row.
    Pattern expected = car == 0 ? Pattern{{true, false, false}, {true, true, false}, {true, true, true}}
                                : Pattern{{true, false, false}, {true, true, true}};  // the last lights all
    EXPECT_EQ(cloth, expected) << "car " << car;
    EXPECT_EQ(buffer, expected) << "car " << car;
  }
}

TEST_F(PolishStation, FuelStageLightsItsStarsAndFillsTheBarWhenTheTankIsFull) {
  open(1);
  // Car 1 has two layers, so with one already counted a single check completes the buffer stage.
  station().BufferCounter = 1;
  station().CallingBtns(1);
  station().Checking_ActivePolish_Disapear();  // the last layer: the filler shows after the slide
  frames(40);
  ASSERT_TRUE(obj("Set1/FuelCollider").activeInHierarchy());
  float maximum = station().FillingBar->maxValue;
  // Read at rest, because CallingBtns(2) moves the nozzle away at once: with an offset of 15, from
  // x -3 to -18, and the slide then returns it to -3.
  float nozzleX = obj("/Fuel").transform().position().x;
  station().CallingBtns(2);
  EXPECT_NEAR(obj("/Fuel").transform().position().x, nozzleX - PolishScene::kToolOffset, 1e-4);
  frames(40);  // the nozzle has slid in from the left
  EXPECT_NEAR(obj("/Fuel").transform().position().x, nozzleX, 1e-4);
  EXPECT_EQ(station().FillingBar->value, 0);  // the fuel stage keeps the bar at 0 while it fills...
  EXPECT_EQ(station().FillingBar->maxValue, maximum);
  EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));

  GameObject& nozzle = obj("/Fuel");
  nozzle.transform().setPosition(obj("Set1/FuelCollider").transform().position());
  int docked = 0;
  // Stepping one frame at a time pins down the frame of docking, which the 5 s timing below counts
  // from. The bound keeps the test from hanging; docking as late as the tenth frame also fails the
  // check.
  while (nozzle.transform().parent() == nullptr && docked < 10) {
    frames(1);
    ++docked;
  }
  ASSERT_LT(docked, 10) << "the nozzle never docked";
  EXPECT_FALSE(nozzle.getComponent<ToolDrag>()->AllowToDrag);
  // 5 s is 300 frames: after 297 the gauge must still be short of full, and the 4 that follow take
  // it to 301, just past the end.
  frames(60 * 5 - 3);  // a moment before 5 s after docking
  EXPECT_LT(station().FillingValue->fillAmount, 1.0f);
  EXPECT_NE(nozzle.transform().parent(), nullptr);
  frames(4);
  EXPECT_FLOAT_EQ(station().FillingValue->fillAmount, 1.0f);
  EXPECT_EQ(nozzle.transform().parent(), nullptr);  // FilledDone let go of it
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, true}));  // ...and a full tank is a full bar
  EXPECT_EQ(station().FillingBar->value, maximum);
  frames(40);
  EXPECT_FALSE(obj("Set1/FuelCollider").activeSelf());
  EXPECT_TRUE(obj("/Canvas/Finish").activeSelf());
}

TEST_F(PolishStation, NozzleDocksOnlyOnTheFillerAndOnlyOnce) {
  open(0);
  UniversalCollider& rule = *obj("/Fuel").getComponent<UniversalCollider>();
  GameObject& nozzle = obj("/Fuel");
  obj("Set0/FuelCollider").setActive(true);
  // The tag "FuelCollider" on an object of another name is not the filler.
  rule.onTriggerEnter(collider("Set0/Decoy"));
  EXPECT_EQ(nozzle.transform().parent(), nullptr);
  EXPECT_TRUE(nozzle.getComponent<ToolDrag>()->AllowToDrag);

  // The nozzle was inactive for the hand-made call above; from here on it is active and docks
  // through the running frames.
  nozzle.setActive(true);
  nozzle.transform().setPosition(obj("Set0/FuelCollider").transform().position());
  frames(3);
  ASSERT_EQ(nozzle.transform().parent(), &obj("Set0/FuelCollider").transform());
  EXPECT_FALSE(nozzle.getComponent<Collider2D>()->enabled());
  frames(40);  // the docking move is over
  Vec3 filler = obj("Set0/FuelCollider").transform().position();
  EXPECT_NEAR(nozzle.transform().position().x, filler.x + UniversalCollider::kNozzleDock.x, 1e-4);
  EXPECT_NEAR(nozzle.transform().position().y, filler.y + UniversalCollider::kNozzleDock.y, 1e-4);

  // A second filler under it meets nothing: the nozzle's collider is off and it is locked.
  GameObject& second = obj("Set0/Decoy");
  // The decoy now has both the name and the tag of a filler. The reference was taken before the
  // renaming because afterwards two objects share one path.
  second.setName("FuelCollider");
  second.transform().setPosition(nozzle.transform().position());
  nozzle.getComponent<ToolDrag>()->onPointerDown();
  frames(5);
  EXPECT_EQ(nozzle.transform().parent(), &obj("Set0/FuelCollider").transform());
  // One FilledDone, so the nozzle drops away once: 15 below where it docked, not 30.
  float dockedY = nozzle.transform().position().y;
  // Six seconds outlast the 5 s fill, leaving time for the nozzle to be released and to drop.
  frames(60 * 6);
  EXPECT_EQ(nozzle.transform().parent(), nullptr);
  EXPECT_NEAR(nozzle.transform().position().y, dockedY - PolishScene::kToolOffset, 1e-3);
}

}  // namespace
}  // namespace sg::test
