// The wash contact rules on a small station (tests/content/scenes/wash_contact_rules.json):
// which own name and touched tag do what, the single-precision step counts at the fade
// bounds, items counted once, and the rolling brush's every-second-entry count.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "game/state/game_manager.h"
#include "game/tools/stage_contacts.h"
#include "game/tools/tool_drag.h"
#include "game/tools/universal_collider.h"
#include "game/wash/wash_props.h"
#include "game/wash/wash_stages.h"
#include "game/wash/washing_scene.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A small station: one car with one or two items of every kind, the six tools with their
// contact objects, the washing machine's lower brush, and a button for every stage.
std::string stationScene() { return readText(SG_TEST_DIR "/content/scenes/wash_contact_rules.json"); }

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

// Stars come with the bar as it passes each threshold, and a stage's last item lights every
// star still dark: a finished stage never reads as failed, however few items it counted.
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

  station().CallingBtnsToPerFormActivity(3);  // two bubbles: star 1, then the last lights 2 and 3
  EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));
  station().Checking_Left_Active_Bubbles();
  EXPECT_EQ(stars(), (std::vector<bool>{true, false, false}));
  station().Checking_Left_Active_Bubbles();
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, true}));

  station().CallingBtnsToPerFormActivity(1);
  padTo(station().ActiveStick, 3);
  station().FillingBar->maxValue = 3;
  station().Checking_Left_Active_Sticks();
  EXPECT_EQ(stars(), (std::vector<bool>{false, false, false}));  // it still saw the bar at 0
  station().Checking_Left_Active_Sticks();
  EXPECT_EQ(stars(), (std::vector<bool>{true, false, false}));
  station().Checking_Left_Active_Sticks();  // the last stick: star 3 although it saw the bar at 2/3
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, true}));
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
  EXPECT_EQ(stars(), (std::vector<bool>{true, true, true}));  // its bar never moved, yet it is done
  EXPECT_TRUE(stageButton(5).enabled());
  EXPECT_FALSE(collider("/CarDirt/Bubble").enabled());
  EXPECT_FALSE(collider("/CarDirt/Bubble2").enabled());
}

TEST_F(WashStation, EachStageOfTheTableIsCountedWhenItsContactObjectReports) {
  frames(5 * 60 + 10);
  for (const WashStage& stage : kWashStages) {
    SCOPED_TRACE(std::string(stage.contact));
    std::int32_t before = station().*stage.counter;
    StageContacts::report(stage.contact);
    EXPECT_EQ(station().*stage.counter, before + 1);
  }
  EXPECT_THAT([] { StageContacts::report("PolishCloth"); },
              ::testing::ThrowsMessage<std::logic_error>(::testing::HasSubstr("\"PolishCloth\"")));
}

}  // namespace
}  // namespace sg::test

namespace sg::test {
namespace {

// Loading a station: a dirt set already awake when the scene loads wakes before the
// station has started, so it waits and hands over as the station starts, once; and a
// station without what it works with is refused when it loads.
class WashStationLoad : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
};

TEST_F(WashStationLoad, AServiceAwakeBeforeTheStationHandsOverWhenItStarts) {
  GameManager::Instance().CarMoodselection = VehicleCategory::SimpleCars;
  GameManager::Instance().carSelection = 0;
  auto scene = nlohmann::json::parse(stationScene());
  for (auto& object : scene["objects"])
    if (object.value("name", "") == "CarDirt") object["active"] = true;
  openJson(scene.dump());
  ASSERT_TRUE(WashingScene::instance == nullptr);  // loaded, not started
  frames(1);
  WashingScene& station = *WashingScene::instance;
  EXPECT_EQ(station.ActiveLeaf.size(), 1u);
  EXPECT_EQ(station.ActivePaintColor.size(), 2u);
  EXPECT_EQ(station.ActiveBubbles.size(), 2u);
  EXPECT_EQ(station.AllBtns.size(), 7u);
  for (const auto& line : logSince()) EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("no wash station")));
}

TEST_F(WashStationLoad, AStationThatLeavesOutWhatItWorksWithIsRejectedAtLoad) {
  for (const char* field : {"FillingBar", "Blower", "WashingMac", "Car_FloorBg"}) {
    SCOPED_TRACE(field);
    auto scene = nlohmann::json::parse(stationScene());
    for (auto& object : scene["objects"])
      if (object.value("name", "") == "Station") object["components"][0].erase(field);
    EXPECT_THAT([&] { openJson(scene.dump()); },
                ::testing::Throws<std::exception>(::testing::Property(&std::exception::what, ::testing::HasSubstr(field))));
  }
}

}  // namespace
}  // namespace sg::test
