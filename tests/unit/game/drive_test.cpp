// The car drive's controller chooses the car when the scene is created, so the camera follow
// finds it whatever the scene's object order; and the wallet's arithmetic on the stored balance.
#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <string>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"
#include "game/drive/main_scene.h"
#include "game/drive/vehicle_movement.h"
#include "game/rewards/main_coin_controller.h"
#include "game/state/game_manager.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

// The category picks a collection and the car number an entry in it, so the choice (1, 1) should
// end at /P1. The sport list holds two cars so that a wrong index shows up as /P0, and SelctedCar
// starts as /Spare so that an ignored choice shows up too.
constexpr const char* kCamera = R"({"name":"Main Camera","tag":"MainCamera","position":[0,0,-10],"components":[
    {"type":"Camera"},
    {"type":"MainScene","SelctedCar":"/Spare","NExtBtn":"/Panel","CoinsText":"/Coins",
     "CarsSimpleCollection":["/S0"],"CarsSportCollection":["/P0","/P1"],"CarsEmergencyCollection":["/E0"]}]})";
constexpr const char* kFollow = R"({"name":"Rig","components":[{"type":"VehicleMovement"}]})";
// The cars start inactive, so an active one was switched on by the code under test. Only P1 is
// given a position, (3, 2), so the camera's final place tells which car it followed.
constexpr const char* kCars = R"({"name":"S0","active":false},{"name":"P0","active":false},
    {"name":"P1","active":false,"position":[3,2]},{"name":"E0","active":false},{"name":"Spare","active":false},
    {"name":"Panel","active":false},{"name":"Coins","components":[{"type":"Text"}]})";

class DriveTest : public EngineTest {
 protected:
  bool withSystems() const override { return true; }
  void choose(int category, int vehicle) {
    GameManager& game = GameManager::Instance();
    game.CarMoodselection = static_cast<VehicleCategory>(category);
    game.carSelection = vehicle;
  }
  // Puts the shared choice back to (0, 0) before the engine goes down, so a later test does not
  // inherit it. Test bodies also call this between cases.
  void TearDown() override {
    choose(0, 0);
    EngineTest::TearDown();
  }
  GameObject* object(const char* path) { return engine_->scenes().active()->findByPath(path); }
};

TEST_F(DriveTest, TheFollowFindsTheChosenCarWhateverTheObjectOrder) {
  struct Case {
    const char* name;
    std::string objects;
  };
  for (const Case& c : {Case{"follow before the camera", std::string(kFollow) + "," + kCamera},
                        Case{"follow after the camera", std::string(kCamera) + "," + kFollow}}) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp, so each case takes that engine down and starts a fresh one. The
    // choice has to follow, because TearDown resets it, and has to precede openJson, which creates
    // the controller that reads it.
    TearDown();
    SetUp();
    choose(1, 1);
    openJson(std::string(R"({"objects":[)") + c.objects + "," + kCars + "]}");
    frames(2);
    auto* follow = engine_->world().findComponent<VehicleMovement>();
    EXPECT_EQ(follow->Vehilce.get(), object("/P1"));
    EXPECT_TRUE(follow->test);
    EXPECT_TRUE(object("/P1")->activeSelf());
    EXPECT_FALSE(object("/P0")->activeSelf());
    EXPECT_FALSE(object("/Spare")->activeSelf());
    Vec3 camera = object("/Main Camera")->transform().position();
    EXPECT_FLOAT_EQ(camera.x, 3);
    EXPECT_FLOAT_EQ(camera.y, 2);
    EXPECT_FLOAT_EQ(camera.z, -10);
  }
}

TEST_F(DriveTest, AnyOtherCategoryKeepsTheCarTheSceneAssigned) {
  // Category 3 matches none of the three collections, so /Spare stays selected and is the car
  // switched on.
  choose(3, 0);
  openJson(std::string(R"({"objects":[)") + kCamera + "," + kFollow + "," + kCars + "]}");
  frames(1);
  EXPECT_EQ(MainScene::current().SelctedCar.get(), object("/Spare"));
  EXPECT_TRUE(object("/Spare")->activeSelf());
}

constexpr const char* kWallet = R"({"objects":[{"prefab":"sound_manager"},
    {"name":"Balance","components":[{"type":"Text"}]},
    {"name":"Wallet","components":[{"type":"MainCoinController","CoinsContainer":"/Balance"}]}]})";

TEST_F(DriveTest, TheWalletShowsTheStoredBalanceAfterEveryChangeAndNeverWraps) {
  struct Case {
    const char* name;
    std::int64_t stored;
    bool add;
    int amount;
    std::int64_t shown;  // at start
    std::int64_t after;
  };
  constexpr std::int64_t kCap = 999'999'999;
  // The value 4294967796 is 2^32 + 500: cut to 32 bits it would read as 500, and charging 500
  // would leave 0 instead of the cap less 500. In the INT64_MAX row, even the clamped balance plus
  // INT_MAX exceeds 32 bits, so the sum must be capped without wrapping.
  const Case cases[] = {
      {"first start, nothing added", 0, true, 0, 0, 0},
      {"coins paid in", 12, true, 7, 12, 19},
      {"a purchase never takes it below zero", 300, false, 500, 300, 0},
      {"adding at the cap stays at the cap", kCap - 10, true, 40, kCap - 10, kCap},
      {"past 32 bits is no fortune", 4294967796, false, 500, kCap, kCap - 500},
      {"the largest stored value counts as the cap", INT64_MAX, true, INT_MAX, kCap, kCap},
      {"the smallest stored value counts as zero", INT64_MIN, false, INT_MAX, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // A balance of 0 is not written, so the first case runs with no stored key.
    if (c.stored) engine_->store().setInt("Total_Coin", c.stored);
    openJson(kWallet);
    frames(1);
    MainCoinController& wallet = MainCoinController::current();
    EXPECT_EQ(wallet.CoinsContainer->text, std::to_string(c.shown));
    c.add ? wallet.addingCoin(c.amount) : wallet.ChargingCoin(c.amount);
    EXPECT_EQ(engine_->store().getInt("Total_Coin"), c.after);
    EXPECT_EQ(wallet.CoinsContainer->text, std::to_string(c.after));
    EXPECT_EQ(wallet.TotalCoins, c.after);
    const auto lines = logSince();
    const auto outOfRange = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
      return line.find("`Total_Coin` holds") != std::string::npos && line.find("outside 0..999999999") != std::string::npos;
    });
    // The shown and stored values differ exactly when the stored one was out of range, and then
    // one log line is expected despite the repeated reads.
    EXPECT_EQ(outOfRange, c.shown == c.stored ? 0 : 1) << "said once, however often it is read";
  }
}

}  // namespace
}  // namespace sg::test
