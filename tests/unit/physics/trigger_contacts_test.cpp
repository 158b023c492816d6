// Trigger contacts: the order of enter, stay and exit, which pairs of body types meet, and
// colliders switched off while their callbacks run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/physics/contact_probe.h"
#include "engine/scene/scene_loader.h"
#include "physics_fixture.h"

namespace sg::test {
namespace {

using TriggerContacts = PhysicsTest;

TEST_F(TriggerContacts, ADraggedToolEntersStaysEachStepAndExitsAStaticLayer) {
  // The game's common case: a tool with no body, moved by its transform, over a static layer.
  GameObject& tool = add("Tool", {5, 0});
  collider(tool, true);
  record(tool);
  GameObject& dirt = add("Dirt");
  collider(dirt).size = {2, 2};
  record(dirt);

  frames(1);  // step 1: apart
  tool.transform().setPosition({0.5f, 0.5f, 0});
  frames(3);  // steps 2-4: over the layer
  tool.transform().setPosition({5, 0, 0});
  frames(2);  // steps 5-6: gone

  EXPECT_EQ(calls, (Calls{"2 Tool enter Dirt", "2 Dirt enter Tool", "3 Tool stay Dirt", "3 Dirt stay Tool",
                          "4 Tool stay Dirt", "4 Dirt stay Tool", "5 Tool exit Dirt", "5 Dirt exit Tool"}));
}

TEST_F(TriggerContacts, AToolSweptAcrossLayersMeetsEachInTurn) {
  GameObject& sponge = add("Sponge", {-3, 0});
  collider<CircleCollider2D>(sponge, true).radius = 0.25f;
  record(sponge);
  for (int i = 0; i < 3; ++i) collider(add("Layer" + std::to_string(i), {float(i) * 2 - 2, 0})).size = {1, 1};

  for (int f = 0; f < 60; ++f) {  // 6 units in 60 steps, moved by code every frame
    sponge.transform().setPosition({-3 + f * 0.1f, 0, 0});
    frames(1);
  }
  Calls order;
  for (const auto& c : calls)
    if (c.find("stay") == std::string::npos) order.push_back(c.substr(c.find(' ') + 1));
  EXPECT_EQ(order, (Calls{"Sponge enter Layer0", "Sponge exit Layer0", "Sponge enter Layer1", "Sponge exit Layer1",
                          "Sponge enter Layer2", "Sponge exit Layer2"}));
  // Each layer is 1 unit wide and the sponge 0.5: about 15 steps of overlap apiece.
  auto stays = std::count_if(calls.begin(), calls.end(), [](auto& c) { return c.find("stay Layer1") != std::string::npos; });
  EXPECT_GE(stays, 12);
  EXPECT_LE(stays, 16);
}

enum class Body { None, Static, Kinematic, Dynamic };
const char* bodyName(Body b) {
  const char* names[] = {"no body", "static", "kinematic", "dynamic"};
  return names[static_cast<int>(b)];
}

TEST_F(TriggerContacts, EveryPairOfBodyTypesWithATriggerMeets) {
  physics.setGravity({0, 0});  // dynamic bodies stay where they are put
  struct Case {
    Body mover, still;
    bool moverTrigger, stillTrigger;
  };
  std::vector<Case> cases;
  for (Body m : {Body::None, Body::Static, Body::Kinematic, Body::Dynamic})
    for (Body s : {Body::None, Body::Static, Body::Kinematic, Body::Dynamic})
      for (auto [mt, st] : {std::pair{true, false}, {false, true}, {true, true}}) cases.push_back({m, s, mt, st});

  auto make = [&](const char* name, Vec2 at, Body body, bool trigger) -> GameObject& {
    GameObject& o = add(name, at);
    if (body != Body::None)
      o.addComponent<Rigidbody2D>().bodyType = body == Body::Static      ? RigidbodyType2D::Static
                                               : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                                                         : RigidbodyType2D::Dynamic;
    collider(o, trigger);
    record(o);
    return o;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mover ") + bodyName(c.mover) + (c.moverTrigger ? " trigger" : " solid") + ", still " +
                 bodyName(c.still) + (c.stillTrigger ? " trigger" : " solid"));
    calls.clear();
    GameObject& mover = make("Mover", {10, 0}, c.mover, c.moverTrigger);
    GameObject& still = make("Still", {0, 0}, c.still, c.stillTrigger);
    frames(1);
    mover.transform().setPosition({0.5f, 0, 0});
    frames(2);
    mover.transform().setPosition({10, 0, 0});
    frames(1);
    long s = physics.stepCount();
    std::string at0 = std::to_string(s - 2) + " ", at1 = std::to_string(s - 1) + " ", at2 = std::to_string(s) + " ";
    EXPECT_EQ(calls, (Calls{at0 + "Mover enter Still", at0 + "Still enter Mover", at1 + "Mover stay Still",
                            at1 + "Still stay Mover", at2 + "Mover exit Still", at2 + "Still exit Mover"}));
    engine.world().destroy(mover);
    engine.world().destroy(still);
    frames(1);
  }
}

TEST_F(TriggerContacts, PartsOfOneThingNeverMeetButSolidPairsGetNoTriggerCalls) {
  // A tool and its own contact child; a car and the trigger it carries; two solid statics.
  GameObject& tool = add("Tool");
  collider(tool, true);
  record(tool);
  GameObject& tip = add("Tip", {0.2f, 0}, &tool);
  collider(tip, true);
  record(tip);
  GameObject& car = add("Car", {5, 0});
  car.addComponent<Rigidbody2D>().bodyType = RigidbodyType2D::Kinematic;
  collider(car);
  record(car);
  GameObject& sensor = add("Sensor", {0.3f, 0}, &car);
  collider(sensor, true);
  record(sensor);
  for (GameObject* wall : {&add("WallA", {-5, 0}), &add("WallB", {-5, 0.5f})}) {
    collider(*wall);
    record(*wall);
  }

  frames(3);
  EXPECT_EQ(calls, Calls{});
}

// What switches the collider off from inside its own enter callback.
struct SwitchOff : Component {
  std::function<void(SwitchOff&)> how;
  bool done = false;
  void onTriggerEnter(Collider2D&) override {
    if (done) return;
    done = true;
    how(*this);
  }
};

TEST_F(TriggerContacts, AColliderSwitchedOffInsideACallbackHearsNothingMoreButItsExit) {
  struct Case {
    std::string name;
    std::function<void(SwitchOff&)> how;
    bool ownSideHearsExit;  // only a collider that is still there, on an active object
  };
  const std::vector<Case> cases = {
      {"collider disabled", [](SwitchOff& s) { s.gameObject().getComponent<Collider2D>()->setEnabled(false); }, true},
      {"object deactivated", [](SwitchOff& s) { s.gameObject().setActive(false); }, false},
      {"object destroyed", [](SwitchOff& s) { destroy(s.gameObject()); }, false},
      {"collider destroyed", [](SwitchOff& s) { destroy(*s.gameObject().getComponent<Collider2D>()); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    // The tool lands on two layers in one step; the first switches itself off as it hears.
    GameObject& tool = add("Tool", {10, 0});
    collider(tool, true).size = {3, 1};
    record(tool);
    GameObject& dirt = add("Dirt", {-0.5f, 0});
    collider(dirt);
    record(dirt);
    dirt.addComponent<SwitchOff>().how = c.how;
    GameObject& dirt2 = add("Dirt2", {0.5f, 0});
    collider(dirt2);
    record(dirt2);
    const Ref<GameObject> made[] = {&tool, &dirt, &dirt2};  // the destroyed one reads null later
    frames(1);
    tool.transform().setPosition({0, 0, 0});
    frames(3);
    long s = physics.stepCount() - 2;  // the step of the enters
    auto at = [](long n, const char* text) { return std::to_string(n) + " " + text; };
    Calls expected = {at(s, "Tool enter Dirt"), at(s, "Dirt enter Tool"), at(s, "Tool enter Dirt2"),
                      at(s, "Dirt2 enter Tool")};
    // The tool heard an enter, so it hears the exit, after what was already queued (or at
    // the frame's end, when the collider is destroyed); the dying side hears none.
    expected.push_back(at(s, "Tool exit Dirt"));
    if (c.ownSideHearsExit) expected.push_back(at(s, "Dirt exit Tool"));
    for (long n : {s + 1, s + 2})
      for (const char* t : {"Tool stay Dirt2", "Dirt2 stay Tool"}) expected.push_back(at(n, t));
    EXPECT_EQ(calls, expected);
    for (const Ref<GameObject>& o : made)
      if (o && !o->destroyQueued()) destroy(*o);
    frames(1);
  }
}

TEST_F(TriggerContacts, ATriggerLeftStillForLongStillMeetsWhatComesToIt) {
  // A tool put down for seconds; then a layer is moved onto it, another grows under it, and
  // one more is switched on there.
  GameObject& tool = add("Tool");
  collider(tool, true);
  record(tool);
  GameObject& slid = add("Slid", {5, 0});
  collider(slid);
  GameObject& grown = add("Grown", {0, 3});
  collider(grown).size = {1, 1};
  GameObject& late = add("Late");
  auto& lateBox = collider(late);
  lateBox.setEnabled(false);
  frames(120);
  ASSERT_EQ(calls, Calls{});

  slid.transform().setPosition({0.5f, 0, 0});
  frames(1);
  grown.getComponent<BoxCollider2D>()->size = {1, 6};
  frames(1);
  lateBox.setEnabled(true);
  frames(1);
  long s = physics.stepCount();
  EXPECT_EQ(calls, (Calls{std::to_string(s - 2) + " Tool enter Slid", std::to_string(s - 1) + " Tool stay Slid",
                          std::to_string(s - 1) + " Tool enter Grown", std::to_string(s) + " Tool stay Slid",
                          std::to_string(s) + " Tool stay Grown", std::to_string(s) + " Tool enter Late"}));
}

// Hears enters and exits only: stays pass it by.
class EntersOnly : public Component {
 public:
  Calls* calls = nullptr;
  void onTriggerEnter(Collider2D& other) override { calls->push_back(gameObject().name() + " enter " + other.gameObject().name()); }
  void onTriggerExit(Collider2D& other) override { calls->push_back(gameObject().name() + " exit " + other.gameObject().name()); }
};
// Hears stays through the class it comes from.
class StayCounter : public Component {
 public:
  int stays = 0;
  void onTriggerStay(Collider2D&) override { ++stays; }
};
class KeepsItsParentsStay : public StayCounter {};
// Hears stays through an override the engine cannot see.
class HidesItsStay : public Component {
 public:
  int stays = 0;

 private:
  void onTriggerStay(Collider2D&) override { ++stays; }
};

TEST_F(TriggerContacts, StaysGoToEveryoneWhoHearsThemEveryStepAndPassTheOthersBy) {
  // A puddle lying on the ground: nobody on either side hears its stays, only its enter and exit.
  GameObject& puddle = add("Puddle");
  collider(puddle, true);
  puddle.addComponent<EntersOnly>().calls = &calls;
  GameObject& ground = add("Ground");
  collider(ground).size = {4, 4};
  EXPECT_FALSE(puddle.getComponent<EntersOnly>()->hearsTriggerStay());
  EXPECT_FALSE(ground.getComponent<BoxCollider2D>()->hearsTriggerStay());
  // A tool over the same ground, with every kind of listener on one side or the other.
  GameObject& tool = add("Tool", {1.5f, 0});
  collider(tool, true);
  auto& inherited = tool.addComponent<KeepsItsParentsStay>();
  auto& hidden = ground.addComponent<HidesItsStay>();
  EXPECT_TRUE(inherited.hearsTriggerStay());
  EXPECT_TRUE(hidden.hearsTriggerStay());

  frames(5);  // step 1 enters, steps 2-5 stay
  EXPECT_EQ(inherited.stays, 4);
  EXPECT_EQ(hidden.stays, 8);  // the ground meets the tool and the puddle
  // One coming later hears every stay from then on, on the side that had nobody to hear them.
  auto& late = puddle.addComponent<StayCounter>();
  frames(3);
  EXPECT_EQ(late.stays, 3);
  EXPECT_EQ(inherited.stays, 7);
  EXPECT_EQ(hidden.stays, 14);

  puddle.transform().setPosition({9, 0, 0});
  frames(1);
  EXPECT_EQ(calls, (Calls{"Puddle enter Ground", "Puddle exit Ground"}));
}

// Adds a stay counter to an object when its own object enters something.
class AddsAListenerOnEnter : public Component {
 public:
  GameObject* to = nullptr;
  StayCounter* added = nullptr;
  void onTriggerEnter(Collider2D&) override {
    if (!added) added = &to->addComponent<StayCounter>();
  }
};

TEST_F(TriggerContacts, AListenerAddedByACallbackHearsTheStaysStillToComeInThatPass) {
  // A puddle lying on the ground, nobody hearing its stays; a tool comes down onto the ground and
  // its enter gives the puddle or the ground a stay counter. The puddle's stay of that step comes
  // after the tool's enter when the tool came into the world first, and before it otherwise.
  struct Case {
    const char* name;
    bool toolFirst;
    bool onPuddle;
    int staysThatStep;
  };
  for (const Case& k : {Case{"tool first, puddle hears", true, true, 1}, Case{"tool first, ground hears", true, false, 1},
                        Case{"puddle first, puddle hears", false, true, 0},
                        Case{"puddle first, ground hears", false, false, 0}}) {
    SCOPED_TRACE(k.name);
    Scene local{"listener_pass", 0};
    engine.world().uninstall(scene);
    engine.world().install(local);
    auto make = [&](const char* name, Vec2 at, bool trigger) -> GameObject& {
      auto o = std::make_unique<GameObject>(name);
      o->transform().setLocalPosition(at);
      GameObject& g = local.addRoot(std::move(o));
      collider(g, trigger);
      return g;
    };
    GameObject* tool = k.toolFirst ? &make("Tool", {9, 0}, true) : nullptr;
    GameObject& puddle = make("Puddle", {0, 0}, true);
    if (!tool) tool = &make("Tool", {9, 0}, true);
    GameObject& ground = make("Ground", {0, 0}, false);
    ground.getComponent<BoxCollider2D>()->size = {4, 4};
    auto& adder = tool->addComponent<AddsAListenerOnEnter>();
    adder.to = k.onPuddle ? &puddle : &ground;
    frames(3);  // the puddle entered and stays, unheard
    tool->transform().setPosition({2, 0, 0});
    frames(1);
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(adder.added->stays, k.staysThatStep);
    frames(2);
    // From then on it hears every stay: the puddle's, and the tool's on the ground's side.
    EXPECT_EQ(adder.added->stays, k.staysThatStep + (k.onPuddle ? 2 : 4));
    engine.world().uninstall(local);
    engine.world().install(scene);
  }
}

TEST_F(TriggerContacts, DisablingAColliderEndsItsContactsAtOnceAndEnablingStartsThemAgain) {
  GameObject& tool = add("Tool");
  BoxCollider2D& box = collider(tool, true);
  record(tool);
  GameObject& dirt = add("Dirt");
  collider(dirt);
  record(dirt);
  frames(2);
  calls.clear();

  box.setEnabled(false);  // between frames, from game code
  EXPECT_EQ(calls, (Calls{"2 Tool exit Dirt", "2 Dirt exit Tool"}));
  frames(2);
  EXPECT_EQ(calls.size(), 2u);
  box.setEnabled(true);
  frames(1);
  // Back in the world, the tool now comes after the layer, so the layer hears first.
  EXPECT_EQ(calls, (Calls{"2 Tool exit Dirt", "2 Dirt exit Tool", "5 Dirt enter Tool", "5 Tool enter Dirt"}));
}

TEST_F(TriggerContacts, AProbeInALoadedSceneSaysWhatItsObjectHears) {
  auto loaded = engine.scenes().loader().loadJson(nlohmann::json::parse(R"({"objects": [
      {"name": "Sponge", "position": [4, 0], "components": [
        {"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true},
        {"type": "ContactProbe", "label": "sponge", "logStays": true}]},
      {"name": "Mud", "components": [{"type": "BoxCollider2D"}, {"type": "ContactProbe"}]}]})"),
                                                  "scene probe.json", "probe", 0);
  engine.scenes().replaceActive(std::move(loaded));
  log::clearHistory();
  frames(1);
  engine.scenes().active()->findByPath("Sponge")->transform().setPosition({0, 0, 0});
  frames(3);
  Calls said;
  for (const auto& line : log::history()) said.push_back(line.text);
  // The mud says only the first stay of the overlap; the sponge says every one.
  EXPECT_EQ(said, (Calls{"sponge: trigger enter Mud", "Mud: trigger enter Sponge", "sponge: trigger stay Mud",
                         "Mud: trigger stay Sponge", "sponge: trigger stay Mud"}));
}

}  // namespace
}  // namespace sg::test
