// The wash contact rules on a small station: which own name and touched tag do what, the
// single-precision step counts at the fade bounds, items counted once, and the rolling
// brush's every-second-entry count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/state/game_manager.h"
#include "game/tools/tool_drag.h"
#include "game/tools/universal_collider.h"
#include "game/wash/wash_props.h"
#include "game/wash/washing_scene.h"
#include "tests/unit/support/engine_fixture.h"
#include "tests/unit/support/station_scene.h"

namespace sg::test {
namespace {

std::string item(const char* name, const char* tag, float alpha, float x) {
  return std::string(R"({"name":")") + name + R"(","tag":")" + tag + R"(","position":[)" + std::to_string(x) +
         R"(,0],"components":[{"type":"SpriteRenderer","sprite":"bubble","color":[0.6,0.4,0.2,)" +
         std::to_string(alpha) + R"(]},{"type":"BoxCollider2D","size":[0.5,0.5]})" +
         (std::string(tag) == "LeafsCollider" ? R"(,{"type":"LeafsMov","DestinationPoint":[12,0,0]})" : "") + "]}";
}

std::string tool(const char* name, const char* contact, float x) {
  return std::string(R"({"name":")") + name + R"(","active":false,"position":[)" + std::to_string(x) +
         R"(,5],"components":[{"type":"SpriteRenderer","sprite":"bubble"},{"type":"BoxCollider2D","size":[1,1]},)" +
         (std::string(name) == "PaintPipe" ? R"({"type":"ToolDrag1","otherTarget":[]})" : R"({"type":"ToolDrag"})") +
         R"(],"children":[{"name":")" + contact +
         R"(","components":[{"type":"CircleCollider2D","radius":0.2,"isTrigger":true},{"type":"UniversalCollider"}]}]})";
}

std::string stationScene() {
  std::string buttons, btnRefs;
  for (int i = 0; i < 7; ++i) {
    buttons += std::string(i ? "," : "") + R"({"name":"Stage)" + std::to_string(i) +
               R"(","active":false,"components":[{"type":"RectTransform"},{"type":"Image","sprite":"star"},)" +
               R"({"type":"Button","enabled":false}]})";
    btnRefs += std::string(i ? "," : "") + "\"/Canvas/Stage" + std::to_string(i) + "\"";
  }
  return stationSceneOpening(buttons) + R"(]},
    {"name":"Car","active":false,"position":[0,0],"children":[{"name":"wheel_Front"},{"name":"wheel_Back"}]},
    {"name":"CarDirt","active":false,"components":[{"type":"CarWashService",
       "ActiveLeaf":["/CarDirt/Leaf"],"ActiveStick":["/CarDirt/Stick"],"ActivePaintColor":["/CarDirt/Spot","/CarDirt/Spot2"],
       "ActiveBubbles":["/CarDirt/Bubble","/CarDirt/Bubble2"],"ActiveDirt":["/CarDirt/Dirt"],"ActiveMud":["/CarDirt/Mud"],
       "AllBtns":[)" + btnRefs + R"(]}],
     "children":[)" +
         item("Leaf", "LeafsCollider", 1, -6) + "," + item("Stick", "SticksCollider", 1, -4) + "," +
         item("Spot", "PaintMask", 1, -2) + "," + item("Spot2", "PaintMask", 1, -1) + "," +
         item("Bubble", "SoapCollider", 0, 0) + "," + item("Bubble2", "SoapCollider", 0, 1) + "," +
         item("Dirt", "Dirt", 1, 2) + "," + item("Mud", "Mud", 1, 4) + R"(]},
    )" + tool("Blower", "BlowerCollider", -6) + "," + tool("Cutter", "CutterCollider", -4) + "," +
         tool("PaintPipe", "PaintCollider", -2) + "," + tool("Sponge", "Sponge", 0) + "," +
         tool("WaterPipe", "WaterCollider", 2) + "," + tool("BrushTool", "Brush", 4) + R"(,
    {"name":"Machine","active":false,"children":[{"name":"rolling brush Lower","components":[
       {"type":"BoxCollider2D","size":[1,1],"isTrigger":true},{"type":"UniversalCollider"}]}]},
    {"name":"Star1","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Star2","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Star3","components":[{"type":"ParticleSystem","playOnAwake":false}]},
    {"name":"Floor"},{"name":"Finish","active":false},{"name":"Hint","active":false},
    {"name":"Station","components":[{"type":"WashingScene",
       "PositionOFBtns":[[0,0],[100,0],[200,0],[300,0],[400,0],[500,0],[600,0]],
       "CarsSimpleCollection":["/Car"],"CarsSimpleCollection_Dirt":["/CarDirt"],
       "Blower":"/Blower","Cutter":"/Cutter","Paint_Pipe":"/PaintPipe","Spounge":"/Sponge","Water_Pipe":"/WaterPipe",
       "Brush":"/BrushTool","WashingMac":"/Machine","FillingBar":"/Canvas/Bar","Car_FloorBg":"/Floor",
       "FinalBTn":"/Finish","Indication":"/Hint","StarPars":["/Star1","/Star2","/Star3"]}]}]})";
}

class ContactRules : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void SetUp() override {
    EngineTest::SetUp();
    GameManager::Instance().CarMoodselection = VehicleCategory::SimpleCars;
    GameManager::Instance().carSelection = 0;
    scene_ = &openJson(stationScene());
    frames(1);
  }
  // By path, or by the path's last name: the dirt set rides in as a child of the car.
  GameObject& obj(const std::string& path) {
    GameObject* o = scene_->findByPath(path);
    std::string name = path.substr(path.rfind('/') + 1);
    if (!o) scene_->visit([&](GameObject& g) { if (!o && g.name() == name) o = &g; });
    if (!o) throw std::runtime_error("no " + path);
    return *o;
  }
  UniversalCollider& rule(const std::string& path) { return *obj(path).getComponent<UniversalCollider>(); }
  Collider2D& collider(const std::string& path) { return *obj(path).getComponent<Collider2D>(); }
  WashingScene& station() { return *WashingScene::instance; }
  float alpha(const std::string& path) { return obj(path).getComponent<SpriteRenderer>()->color.a; }

  Scene* scene_ = nullptr;
};

TEST_F(ContactRules, TableOfOwnNameTouchedTagAndCount) {
  struct Case {
    std::string own, touched;
    bool enter;
    int steps;
    std::function<int(WashingScene&)> counter;
    int expected;
    bool colliderOffAfter;
  };
  auto leaves = [](WashingScene& w) { return w.LeafCounter; };
  auto sticks = [](WashingScene& w) { return w.StickCounter; };
  auto paint = [](WashingScene& w) { return w.PaintCounter; };
  auto bubbles = [](WashingScene& w) { return w.BubbleCounter; };
  const std::vector<Case> cases = {
      {"/Blower/BlowerCollider", "/CarDirt/Dirt", true, 1, leaves, 0, false},  // wrong tag: nothing
      {"/Blower/BlowerCollider", "/CarDirt/Leaf", true, 1, leaves, 1, true},
      {"/Cutter/CutterCollider", "/CarDirt/Dirt", true, 1, sticks, 0, false},
      {"/Cutter/CutterCollider", "/CarDirt/Stick", true, 1, sticks, 1, true},
      {"/WaterPipe/WaterCollider", "/CarDirt/Mud", false, 60, paint, 0, false},  // wrong tag: untouched
      {"/WaterPipe/WaterCollider", "/CarDirt/Dirt", false, 52, paint, 1, true},
      {"/BrushTool/Brush", "/CarDirt/Mud", false, 52, paint, 2, true},  // paint, dirt and mud share a counter
      {"/Sponge/Sponge", "/CarDirt/Bubble", false, 11, bubbles, 1, true},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < c.steps; ++i) {
      if (!collider(c.touched).enabled()) break;  // a switched-off item gets no more contacts
      if (c.enter) rule(c.own).onTriggerEnter(collider(c.touched));
      else rule(c.own).onTriggerStay(collider(c.touched));
    }
    EXPECT_EQ(c.counter(station()), c.expected) << c.own << " on " << c.touched;
    EXPECT_EQ(!collider(c.touched).enabled(), c.colliderOffAfter) << c.own << " on " << c.touched;
  }
  EXPECT_TRUE(obj("/CarDirt/Leaf").getComponent<LeafsMov>()->isAllow);
}

TEST_F(ContactRules, FadeBoundsCountOneStepAfterTheFadeThatReachedThem) {
  UniversalCollider& water = rule("/WaterPipe/WaterCollider");
  for (int i = 0; i < 51; ++i) water.onTriggerStay(collider("/CarDirt/Dirt"));
  EXPECT_LE(alpha("/CarDirt/Dirt"), 0.0f);       // invisible...
  EXPECT_EQ(station().PaintCounter, 0);          // ...but not yet counted
  EXPECT_TRUE(collider("/CarDirt/Dirt").enabled());
  float before = alpha("/CarDirt/Dirt");
  water.onTriggerStay(collider("/CarDirt/Dirt"));  // the 52nd step counts and changes no colour
  EXPECT_EQ(station().PaintCounter, 1);
  EXPECT_EQ(alpha("/CarDirt/Dirt"), before);
  EXPECT_FALSE(collider("/CarDirt/Dirt").enabled());

  UniversalCollider& sponge = rule("/Sponge/Sponge");
  for (int i = 0; i < 10; ++i) sponge.onTriggerStay(collider("/CarDirt/Bubble"));
  EXPECT_GT(alpha("/CarDirt/Bubble"), 1.0f);
  EXPECT_EQ(station().BubbleCounter, 0);
  sponge.onTriggerStay(collider("/CarDirt/Bubble"));
  EXPECT_EQ(station().BubbleCounter, 1);
}

TEST_F(ContactRules, PaintSpotLeavesThePipesListOnlyWhenCounted) {
  ToolDrag1& pipe = *obj("/PaintPipe").getComponent<ToolDrag1>();
  ASSERT_EQ(pipe.otherTarget.size(), 2u);  // the station handed them over at arrival
  UniversalCollider& paint = rule("/PaintPipe/PaintCollider");
  for (int i = 0; i < 51; ++i) paint.onTriggerStay(collider("/CarDirt/Spot"));
  EXPECT_EQ(pipe.otherTarget.size(), 2u);
  paint.onTriggerStay(collider("/CarDirt/Spot"));
  ASSERT_EQ(pipe.otherTarget.size(), 1u);
  EXPECT_EQ(pipe.otherTarget[0].get(), &obj("/CarDirt/Spot2"));
}

TEST_F(ContactRules, RollingBrushCountsEverySecondEntryAcrossBubbles) {
  UniversalCollider& lower = rule("/Machine/rolling brush Lower");
  obj("/CarDirt/Bubble").getComponent<SpriteRenderer>()->color.a = 1;
  lower.onTriggerEnter(collider("/CarDirt/Bubble"));
  EXPECT_EQ(station().BubbleCounter, 0);
  lower.onTriggerEnter(collider("/CarDirt/Bubble2"));  // the second entry, on another bubble
  EXPECT_EQ(station().BubbleCounter, 1);
  lower.onTriggerEnter(collider("/CarDirt/Bubble"));
  lower.onTriggerEnter(collider("/CarDirt/Bubble"));
  EXPECT_EQ(station().BubbleCounter, 2);
  EXPECT_FLOAT_EQ(alpha("/CarDirt/Bubble"), -0.5f);  // no lower bound
  EXPECT_TRUE(collider("/CarDirt/Bubble").enabled());  // the machine leaves bubbles on
  EXPECT_EQ(lower.counter, 4);
}

TEST_F(ContactRules, AnItemIsCountedOnceUnderTwoTools) {
  // A second water contact object on the same dirt: the first to count switches it off.
  UniversalCollider& water = rule("/WaterPipe/WaterCollider");
  for (int i = 0; i < 52; ++i) water.onTriggerStay(collider("/CarDirt/Dirt"));
  ASSERT_EQ(station().PaintCounter, 1);
  // Through the physics step the switched-off layer no longer meets any tool.
  obj("/WaterPipe").setActive(true);
  obj("/WaterPipe").transform().setPosition({2, 0, 0});
  frames(20);  // under the 0.5 s after which the finished stage resets the counter
  EXPECT_EQ(station().PaintCounter, 1);
  EXPECT_FALSE(collider("/CarDirt/Dirt").enabled());
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

class WashStation : public ContactRules {
 protected:
  Button& stageButton(int i) { return *obj("/Canvas/Stage" + std::to_string(i)).getComponent<Button>(); }
  // Pads a stage's item list to n entries (counting needs only its length).
  void padTo(std::vector<Ref<GameObject>>& list, std::size_t n) {
    while (list.size() < n) list.emplace_back(&obj("/Floor"));
  }
  std::vector<bool> stars() { return {station().starGiven(1), station().starGiven(2), station().starGiven(3)}; }
};

TEST_F(WashStation, CarRidesInAndIsReadyAfterFiveSeconds) {
  EXPECT_TRUE(obj("/Canvas/Stage0").activeSelf());  // the row is laid out at once
  EXPECT_EQ(obj("/Canvas/Stage3").getComponent<RectTransform>()->anchoredPosition, (Vec2{300, 0}));
  frames(4 * 60 + 50);  // 4.85 s
  EXPECT_FALSE(stageButton(0).enabled());
  EXPECT_NEAR(obj("/Car").transform().position().x, 0, 1e-3);
  frames(12);  // 5.05 s
  EXPECT_TRUE(stageButton(0).enabled());
  EXPECT_FALSE(stageButton(1).enabled());
  EXPECT_TRUE(obj("/Hint").activeSelf());
  EXPECT_EQ(obj("/CarDirt").transform().parent(), nullptr);  // the dirt set is left at the station
}

TEST_F(WashStation, StarsOnThreeAndTwoItemStagesAndTheCuttersLateStar) {
  frames(5 * 60 + 10);
  station().CallingBtnsToPerFormActivity(2);
  padTo(station().ActivePaintColor, 3);
  station().FillingBar->maxValue = 3;
  std::vector<std::vector<bool>> seen;
  for (int i = 0; i < 3; ++i) {
    station().Checking_Left_Active_PaintColor();
    seen.push_back(stars());
  }
  EXPECT_EQ(seen, (std::vector<std::vector<bool>>{{true, false, false}, {true, true, false}, {true, true, true}}));

  station().CallingBtnsToPerFormActivity(3);  // two bubbles: star 1 and 2, never 3
  EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));
  station().Checking_Left_Active_Bubbles();
  station().Checking_Left_Active_Bubbles();
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, false}));

  station().CallingBtnsToPerFormActivity(1);
  padTo(station().ActiveStick, 3);
  station().FillingBar->maxValue = 3;
  station().Checking_Left_Active_Sticks();
  EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));  // it still saw the bar at 0
  station().Checking_Left_Active_Sticks();
  station().Checking_Left_Active_Sticks();
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, false}));
}

TEST_F(WashStation, WashingMachineStageEndsWithItsAnimationWhateverTheBar) {
  frames(5 * 60 + 10);
  station().Scene_counter = 4;
  station().CallingBtnsToPerFormActivity(4);
  EXPECT_TRUE(obj("/Machine").activeSelf());
  EXPECT_TRUE(collider("/CarDirt/Bubble").enabled());
  EXPECT_FLOAT_EQ(station().FillingBar->value, 0);
  // The machine's animation calls this at its end.
  obj("/Machine").addComponent<StopAnim>().StopingAnim();
  EXPECT_EQ(station().Scene_counter, 5);
  EXPECT_TRUE(stageButton(5).enabled());
  EXPECT_FALSE(collider("/CarDirt/Bubble").enabled());
  EXPECT_FALSE(collider("/CarDirt/Bubble2").enabled());
}

}  // namespace
}  // namespace sg::test
