// Every change a child earns or spends, on a disk that fails at each write and each sync in
// turn: after any fault followed by a power cut the store holds all of the change or none of
// it, a normal exit after the fault saves all of it, the game's memory never loses it, and
// no write is reported "written" that is not on disk.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/scene/scene.h"
#include "engine/store/save_retry.h"
#include "game/drive/main_scene.h"
#include "game/grownups/grown_ups_corner.h"
#include "game/grownups/start_again.h"
#include "game/rewards/buying_car.h"
#include "game/rewards/main_coin_controller.h"
#include "game/rewards/rewarded_video.h"
#include "game/rewards/rewarded_video1.h"
#include "game/state/game_manager.h"
#include "platform/daily_rewards/daily_rewards.h"
#include "tests/unit/support/engine_fixture.h"
#include "tests/unit/support/faulty_disk.h"

namespace sg::test {
namespace {

// Everything the five flows touch, in one scene.
constexpr const char* kScene = R"({"objects":[{"prefab":"sound_manager"},
  {"name":"Balance","components":[{"type":"Text"}]},
  {"name":"Coins","components":[{"type":"Text"}]},
  {"name":"Panel","active":false},{"name":"Car","active":false},
  {"name":"Next","active":false},{"name":"Claim"},{"name":"Double"},{"name":"PopUp"},{"name":"Notice","active":false},
  {"name":"Vehicle","components":[{"type":"Button","interactable":true}],
   "children":[{"name":"Lock_simple_yellow","components":[{"type":"Button"}]}]},
  {"name":"Drive","components":[{"type":"MainScene","NExtBtn":"/Panel","CoinsText":"/Coins",
     "CarsSimpleCollection":["/Car"],"CarsSportCollection":["/Car"],"CarsEmergencyCollection":["/Car"]}]},
  {"name":"Wallet","components":[{"type":"MainCoinController","CoinsContainer":"/Balance",
     "NextBtn":"/Next","ClaimBtn":"/Claim","DOubleBTn":"/Double"}]},
  {"name":"Shop","components":[
     {"type":"BuyingCar","rewardedBtn":["/Vehicle/Lock_simple_yellow"],"noTEnoughCoins":"/Notice"},
     {"type":"RewardedVideo","rewardedBtn":["/Vehicle/Lock_simple_yellow"],"nointernet":"/Notice"},
     {"type":"RewardedVideo1","PopUp":"/PopUp","ClainBtn":"/Claim","DoubleCoinbtn":"/Double","NextBtn":"/Next",
      "nointernet":"/Notice","DoubleCoins":"DoubleCoins"}]},
  {"prefab":"daily_rewards"},
  {"name":"Listeners","components":[{"type":"IntegrationDailyRewards"}]},
  {"name":"Status","components":[{"type":"Text"}]},
  {"name":"Corner","components":[{"type":"GrownUpsCorner","status":"/Status"}]}
]})";

using Values = std::map<std::string, std::int64_t>;

// One change to the stored progress, run again and again under different faults. The keys of
// `after` decide what is compared: a key that stands only in `before`, such as the coins of the
// video unlock, is set up but not checked.
struct Flow {
  const char* name;
  Values before;  // stored first, on a sound disk
  Values after;   // the whole change
  std::function<void(World&)> run;
};

// A fault and the kind of disk operation it strikes; which operation of that kind is hit is chosen
// by the test's loop.
struct FaultKind {
  const char* name;
  FaultyDisk::Op op;
  FaultyDisk::Fault fault;
};

class FaultFlows : public ::testing::Test {
 protected:
  // The daily claim stores the current day as a number, so the day is fixed to match the value the
  // tests expect.
  void SetUp() override { fixCalendarToday(CalendarDate::parse("2026-12-23")); }
  void TearDown() override {
    // The engine shuts down while the day is still fixed; only then is the fixing lifted.
    engine_.reset();
    fixCalendarToday(std::nullopt);
  }

  // Starts a game whose store goes through the faulty disk, picked by name. Both tests construct
  // the disk first. The fixed frame time keeps a run the same on fast and slow machines.
  void start(const std::filesystem::path& data) {
    engine_ = std::make_unique<Engine>(EngineOptions{.contentDir = SG_TEST_DIR "/content",
                                                      .dataDir = data,
                                                      .store = {.vfs = FaultyDisk::kName},
                                                      .fixedFrameDelta = 1.0 / 60.0,
                                                      .headless = true,
                                                      .mute = true,
                                                      .withSystems = false});
  }
  void openScene() {
    auto scene = engine_->scenes().loader().loadJson(nlohmann::json::parse(kScene), "scene Faults", "Faults", 0);
    engine_->scenes().replaceActive(std::move(scene));
    // One frame runs before any fault is armed, so what the scene does on starting up is not
    // counted among the flow's writes.
    engine_->frame();
  }

  // What the store on disk holds of `keys` when opened again by a healthy game.
  static Values onDisk(const std::filesystem::path& data, const Values& keys) {
    // This store is opened without the faulty disk's name. The engine must be gone by now, so that
    // what is read is what its exit left behind.
    Store store(data);
    Values out;
    for (const auto& [key, value] : keys) out[key] = store.getInt(key);
    return out;
  }

  void play(double seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) engine_->frame();
  }
  // The grown-ups' corner's status line as it reads now.
  std::string cornerLine() { return engine_->scenes().active()->findByPath("/Status")->getComponent<Text>()->text; }

  std::unique_ptr<Engine> engine_;
};

// "store: setting `K` = V written" lines since `from`, the last for each key.
Values reportedWritten(std::size_t from) {
  Values out;
  const std::string head = "store: setting `";
  const auto& lines = log::history();
  for (std::size_t i = from; i < lines.size(); ++i) {
    const std::string& t = lines[i].text;
    if (t.rfind(head, 0) != 0 || t.find(" written") == std::string::npos) continue;
    // In "store: setting `Total_Coin` = 230 written" the key ends at the second backtick, and the
    // four characters from there, backtick, space, equals sign and space, lead to the number.
    // stoll stops at the space after it.
    auto keyEnd = t.find('`', head.size());
    out[t.substr(head.size(), keyEnd - head.size())] = std::stoll(t.substr(keyEnd + 4));
  }
  return out;
}

// Gives the stored values as they were before the flow, for the keys of `after`, with 0 for a key
// not yet stored. For the purchase that is Total_Coin 730 and Lock_simple_yellow 0, which is what
// the disk must show if nothing was saved.
Values changedKeys(const Flow& flow) {
  Values before;
  for (const auto& [key, value] : flow.after) before[key] = flow.before.count(key) ? flow.before.at(key) : 0;
  return before;
}

TEST_F(FaultFlows, EveryFlowIsWholeOrAbsentAfterAFaultAtAnyWriteOrSync) {
  // Read from the real schedule, so a changed prize does not break the test. It is day 1 because
  // no earlier claim is stored.
  const std::int64_t prize = PrizeSchedule::load(SG_SOURCE_DIR "/content/schedules/daily_rewards.json").prize(1).reward;
  const Flow flows[] = {
      {"purchase", {{"Total_Coin", 730}}, {{"Total_Coin", 230}, {"Lock_simple_yellow", 1}},
       [](World&) { findObjectOfType<BuyingCar>()->Sucess(0); }},
      {"daily claim",
       {{"DailyRewards.Sparkles", 40}, {"MY_REWARD_KEY", 40}},
       {{"DailyRewards.LastClaimDate", 20261223},
        {"DailyRewards.LastClaimDay", 1},
        {"DailyRewards.Sparkles", 40 + prize},
        {"MY_REWARD_KEY", 40 + prize}},
       [](World&) { DailyRewards::Instance()->ClaimToday(); }},
      {"drive claim", {{"Total_Coin", 100}}, {{"Total_Coin", 107}},
       [](World&) {
         // Set directly in place of a drive: 100 stored coins and 7 collected must give 107.
         MainScene::current().coinsCounter = 7;
         MainCoinController::current().Claim_();
       }},
      {"drive doubling", {{"Total_Coin", 100}}, {{"Total_Coin", 120}},
       [](World&) {
         // The expected 120 is the stored 100 plus four times this counter.
         MainScene::current().coinsCounter = 5;
         findObjectOfType<RewardedVideo1>()->Sucess();
       }},
      {"video unlock", {{"Total_Coin", 3}}, {{"Lock_simple_yellow", 1}},
       [](World&) {
         // This value is static and belongs to no scene, so the flow sets it itself.
         GameManager::activeReward = 0;
         findObjectOfType<RewardedVideo>()->Sucess();
       }},
      {"start again",
       {{"Total_Coin", 730}, {"Lock_simple_yellow", 1}, {"VideoAd2", 1}, {"MY_REWARD_KEY", 40},
        {"DailyRewards.LastClaimDay", 3}, {"GrownUps.PlayedSeconds", 300}},
       {{"Total_Coin", 0}, {"Lock_simple_yellow", 0}, {"VideoAd2", 0}, {"MY_REWARD_KEY", 0},
        {"DailyRewards.LastClaimDay", 0}, {"GrownUps.PlayedSeconds", 0}},
       [](World&) { grown_ups::startAgain(); }},
  };
  const FaultKind kinds[] = {
      {"write fails, disk full", FaultyDisk::Op::Write, FaultyDisk::Fault::Full},
      {"write fails, I/O error", FaultyDisk::Op::Write, FaultyDisk::Fault::IoError},
      {"sync fails, disk full", FaultyDisk::Op::Sync, FaultyDisk::Fault::Full},
      {"sync fails, I/O error", FaultyDisk::Op::Sync, FaultyDisk::Fault::IoError},
      {"power cut at a write", FaultyDisk::Op::Write, FaultyDisk::Fault::PowerCut},
      {"power cut at a sync", FaultyDisk::Op::Sync, FaultyDisk::Fault::PowerCut},
  };
  for (const Flow& flow : flows) {
    const Values none = changedKeys(flow);
    for (const FaultKind& kind : kinds) {
      int faults = 0, wholes = 0, absents = 0;
      // n is the operation that fails, counted from 1. The loop normally ends when a run finishes
      // without meeting the fault; 100 is only a ceiling.
      for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE(std::string(flow.name) + ", " + kind.name + " at " + std::to_string(n));
        // Each fault is tried twice on a new folder: once followed by a power cut, once by a
        // normal exit.
        for (bool cutAfter : {true, false}) {
          // After a power cut there is no normal exit to test.
          if (!cutAfter && kind.fault == FaultyDisk::Fault::PowerCut) continue;
          TempDir dir;
          FaultyDisk disk;
          start(dir.path());
          for (const auto& [key, value] : flow.before) engine_->store().setInt(key, value);
          openScene();
          // Marked here so that reports about the `before` values are left out.
          const std::size_t logFrom = log::history().size();
          // Armed after the setup, so n counts only operations that come from the flow and what
          // follows it.
          disk.failAt(kind.op, n, kind.fault);
          flow.run(engine_->world());
          engine_->frame();
          // The game goes on with what it earned, whatever the disk did.
          for (const auto& [key, value] : flow.after) EXPECT_EQ(engine_->store().getInt(key), value) << key;
          // Read before the cut and the shutdown, so it tells only whether the flow and its frame
          // met the fault.
          const bool struck = disk.struck();
          // The cut comes before the engine is destroyed, otherwise the exit could still save the
          // change.
          if (cutAfter) disk.powerCut();
          engine_.reset();
          Values reported = reportedWritten(logFrom);
          Values saved = onDisk(dir.path(), flow.after);
          for (const auto& [key, value] : reported)
            if (flow.after.count(key)) {
              EXPECT_EQ(saved[key], value) << "reported written but lost: " << key;
            }
          if (cutAfter) {
            // A mixture fails: Total_Coin 230 with Lock_simple_yellow 0 would mean coins paid and
            // no vehicle.
            EXPECT_TRUE(saved == flow.after || saved == none) << "a change half on disk";
            wholes += saved == flow.after;
            absents += saved == none;
          } else {
            EXPECT_EQ(saved, flow.after) << "a change lost though the game ended normally";
          }
          // Setting n ends the outer loop, but the normal-exit pass of this round still runs.
          if (!struck) n = 100;  // past the flow's last write or sync
          // Counted on the power-cut pass only, so a fault is not counted twice.
          faults += struck && cutAfter;
        }
      }
      SCOPED_TRACE(std::string(flow.name) + ", " + kind.name);
      // Guards against a test that passes because no fault ever happened.
      EXPECT_GT(faults, 0) << "the flow never reached a fault of this kind";
      // Only this kind must leave nothing at least once: a cut at the first write comes before the
      // change is committed. The other kinds may save the change in each run.
      if (kind.op == FaultyDisk::Op::Write && kind.fault == FaultyDisk::Fault::PowerCut) {
        EXPECT_GT(absents, 0) << "a cut before the commit must leave nothing";
      }
      EXPECT_GT(wholes, 0) << "not even the fault-free run saved the change";
    }
  }
}

TEST_F(FaultFlows, AFullDiskNeverStopsTheFinishTheUnlockOrTheCalendar) {
  TempDir dir;
  FaultyDisk disk;
  start(dir.path());
  engine_->store().setInt("Total_Coin", 100);
  openScene();
  // Filled only after the starting balance is stored and the scene is open, so the three actions
  // below are what meets the full disk.
  disk.fill();
  const std::size_t logFrom = log::history().size();
  Scene& scene = *engine_->scenes().active();

  MainScene::current().coinsCounter = 9;
  MainScene::current().Active_FinalBtn();  // what the finish line calls
  EXPECT_TRUE(scene.findByPath("/Panel")->activeSelf()) << "the finish panel shows";
  // The text shows 100 + 9 from memory, although nothing has reached the disk.
  EXPECT_EQ(MainCoinController::current().CoinsContainer->text, "109");

  GameManager::activeReward = 0;
  findObjectOfType<RewardedVideo>()->Sucess();
  EXPECT_FALSE(scene.findByPath("/Vehicle/Lock_simple_yellow")->activeSelf()) << "the unlock goes on";

  DailyRewards::Instance()->ClaimToday();
  EXPECT_FALSE(DailyRewards::Instance()->CanClaimToday()) << "the claim goes on, and is not offered twice";
  engine_->frame();

  std::size_t told = 0, written = 0;
  for (std::size_t i = logFrom; i < log::history().size(); ++i) {
    // Three actions fail to save, yet the player's log gets this line once.
    told += log::history()[i].text == "progress cannot be saved: the disk is full";
    written += log::history()[i].text.find(" written") != std::string::npos;
  }
  EXPECT_EQ(told, 1u);
  EXPECT_EQ(written, 0u);
  // Room is made before the engine goes, since its exit is the last chance to save.
  disk.makeRoom();
  engine_.reset();  // the exit saves what waited
  // Only the keys matter here; the zeros are ignored by onDisk.
  Values saved = onDisk(dir.path(), {{"Total_Coin", 0}, {"Lock_simple_yellow", 0}, {"DailyRewards.LastClaimDate", 0}});
  EXPECT_EQ(saved, (Values{{"Total_Coin", 109}, {"Lock_simple_yellow", 1}, {"DailyRewards.LastClaimDate", 20261223}}));
}

// A disk with little or no room as the game starts, then freed while it plays: the purchase
// the disk refused is saved by itself within seconds, so a kill then loses nothing, and the
// corner tells the grown-up the disk is full until that save and not a moment after.
TEST_F(FaultFlows, AFullDiskAtStartThenFreedSavesARefusedPurchaseByItselfBeforeAKill) {
  const Values before{{"Total_Coin", 730}, {"Lock_simple_yellow", 0}};
  const Values after{{"Total_Coin", 230}, {"Lock_simple_yellow", 1}};
  for (long long free : {0LL, 4096LL, 20480LL}) {
    SCOPED_TRACE(std::to_string(free) + " bytes free at start");
    TempDir dir;
    Store(dir.path()).setInt("Total_Coin", 730);
    FaultyDisk disk;
    disk.leaveFree(free);
    start(dir.path());
    openScene();
    EXPECT_EQ(cornerLine(), "Progress cannot be saved: the disk is full");

    findObjectOfType<BuyingCar>()->Sucess(0);
    EXPECT_EQ(engine_->store().getInt("Total_Coin"), 230) << "play goes on with the purchase";
    play(2 * SaveRetry::kEverySeconds);
    EXPECT_EQ(onDisk(dir.path(), before), before) << "none of the purchase on a full disk";
    EXPECT_EQ(cornerLine(), "Progress cannot be saved: the disk is full");

    disk.makeRoom();
    play(SaveRetry::kEverySeconds + 1.1);  // one retry, and the corner's next look
    // Read while the game still runs: what a kill now would leave.
    EXPECT_EQ(onDisk(dir.path(), after), after) << "the purchase saved whole, by itself";
    EXPECT_EQ(cornerLine(), "") << "the line goes once the save has gone through";
    engine_.reset();
  }
}

// Room made while the child plays on, then the window loses focus (the game may be ended
// there): what waited is saved at once, not at the next timer or write.
TEST_F(FaultFlows, LosingFocusSavesWhatTheDiskRefusedAtOnce) {
  TempDir dir;
  FaultyDisk disk;
  start(dir.path());
  engine_->store().setInt("Total_Coin", 100);
  openScene();
  disk.fill();
  MainScene::current().coinsCounter = 7;
  MainCoinController::current().Claim_();
  engine_->frame();
  EXPECT_EQ(onDisk(dir.path(), {{"Total_Coin", 0}}), (Values{{"Total_Coin", 100}}));
  disk.makeRoom();
  engine_->frame();
  EXPECT_EQ(onDisk(dir.path(), {{"Total_Coin", 0}}), (Values{{"Total_Coin", 100}})) << "the timer has not come round yet";
  engine_->app().setFocus(false);
  engine_->frame();
  EXPECT_EQ(onDisk(dir.path(), {{"Total_Coin", 0}}), (Values{{"Total_Coin", 107}}));
  EXPECT_FALSE(engine_->store().waitingForDisk());
  engine_.reset();  // closing saves today's play time, through this test's disk
}

// A coin video whose payment is cut short by bad content (the drive's coin text gone
// mid-payment): the change is undone, and with it the wallet's copy, its text, the drive's
// multiplied count and the panel's offer; the next claim then pays what was earned, not
// coins that were never paid.
TEST_F(FaultFlows, AnUndoneChangeTakesTheWalletAndTheDrivesCountBackWithTheStore) {
  TempDir dir;
  FaultyDisk disk;  // a sound one
  start(dir.path());
  engine_->store().setInt("Total_Coin", 100);
  openScene();
  Scene& scene = *engine_->scenes().active();
  MainCoinController& wallet = MainCoinController::current();
  MainScene::current().coinsCounter = 7;
  engine_->world().destroy(*scene.findByPath("/Coins"));
  engine_->frame();

  EXPECT_THROW(findObjectOfType<RewardedVideo1>()->Sucess(), DeadReference);
  auto agree = [&](std::int64_t coins) {
    EXPECT_EQ(engine_->store().getInt("Total_Coin"), coins);
    EXPECT_EQ(wallet.TotalCoins, coins);
    EXPECT_EQ(wallet.CoinsContainer->text, std::to_string(coins));
  };
  agree(100);
  EXPECT_EQ(MainScene::current().coinsCounter, 7) << "the x4 undone with the payment";
  EXPECT_TRUE(scene.findByPath("/Claim")->activeSelf()) << "the claim is still offered";
  EXPECT_TRUE(scene.findByPath("/Double")->activeSelf());

  MainCoinController::current().Claim_();
  agree(107);
  engine_.reset();
  EXPECT_EQ(onDisk(dir.path(), {{"Total_Coin", 0}}), (Values{{"Total_Coin", 107}}));
}

// A purchase whose price cannot be taken (no wallet in the scene) leaves the vehicle locked
// on screen as well as in the store.
TEST_F(FaultFlows, AnUndonePurchaseLocksTheVehicleOnScreenAgain) {
  TempDir dir;
  FaultyDisk disk;  // a sound one
  start(dir.path());
  engine_->store().setInt("Total_Coin", 730);
  openScene();
  Scene& scene = *engine_->scenes().active();
  engine_->world().destroy(*scene.findByPath("/Wallet"));
  engine_->frame();
  EXPECT_THROW(findObjectOfType<BuyingCar>()->Sucess(0), std::logic_error);
  EXPECT_EQ(engine_->store().getInt("Lock_simple_yellow"), 0);
  EXPECT_EQ(engine_->store().getInt("Total_Coin"), 730);
  EXPECT_TRUE(scene.findByPath("/Vehicle/Lock_simple_yellow")->activeSelf());
  engine_.reset();  // closing saves today's play time, through this test's disk
}

// A store this run cannot write at all is named in the corner too.
TEST_F(FaultFlows, TheCornerSaysWhenProgressIsNotSavedThisRun) {
  TempDir dir;
  Store otherCopy(dir.path());  // another copy of the game holds the save
  FaultyDisk disk;
  start(dir.path());
  openScene();
  EXPECT_EQ(cornerLine(), "Progress is not saved: the game is open twice");
}

}  // namespace
}  // namespace sg::test
