// The kill test: the real game writes settings while it plays, and is killed with SIGKILL
// at random moments. Every write it reported as done must be in the store afterwards, and
// the store must pass its integrity check. SG_KILLS sets how many kills (default 24).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <random>
#include <thread>
#include <vector>

#include "engine/store/store.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

struct GameRun {
  std::string output;  // the game's stderr, as far as it got
  bool killed = false;
};

// Starts the game on `script`, kills it `killAfter` after its first reported write, or the
// first line holding `trigger` (a slow
// or busy machine starts the game late, and a kill before any write tests nothing), and
// returns what it had said. A game that never writes is killed after a minute.
GameRun playAndKill(const std::filesystem::path& data, const std::filesystem::path& script, std::chrono::milliseconds killAfter,
                    const std::vector<std::string>& extraArgs = {}, const std::string& trigger = "store: setting `") {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDOUT_FILENO);
    close(pipeFds[0]);
    std::string dataArg = data.string(), scriptArg = script.string(), content = SG_TEST_DIR "/content";
    std::vector<const char*> argv = {SG_GAME_EXE, "--headless", "--mute", "--debug-log", "--size", "320x180",
                                     "--script", scriptArg.c_str(), "--data-dir", dataArg.c_str(),
                                     "--content-dir", content.c_str()};
    for (const std::string& a : extraArgs) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    execv(SG_GAME_EXE, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  close(pipeFds[1]);
  GameRun run;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool writing = false;
  char buffer[4096];
  for (;;) {
    if (!writing && run.output.find(trigger) != std::string::npos) {
      writing = true;
      deadline = std::chrono::steady_clock::now() + killAfter;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(child, SIGKILL);
      run.killed = true;
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) > 0) {
      ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
      if (n <= 0) break;  // the game ended by itself
      run.output.append(buffer, static_cast<std::size_t>(n));
    }
  }
  // What was written to the pipe before the kill still counts as reported.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) run.output.append(buffer, static_cast<std::size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return run;
}

// "store: setting `kill_3_17` = 17 written" → {kill_3_17: 17}
void collectReported(const std::string& output, std::map<std::string, std::int64_t>& reported) {
  const std::string head = "store: setting `";
  for (std::size_t at = output.find(head); at != std::string::npos; at = output.find(head, at + 1)) {
    auto keyStart = at + head.size();
    auto keyEnd = output.find('`', keyStart);
    auto valueEnd = output.find(" written", keyEnd);
    auto lineEnd = output.find('\n', keyStart);
    if (keyEnd == std::string::npos || valueEnd == std::string::npos || valueEnd > lineEnd) continue;
    reported[output.substr(keyStart, keyEnd - keyStart)] = std::stoll(output.substr(keyEnd + 4, valueEnd - keyEnd - 4));
  }
}

TEST(KillTest, EveryReportedWriteSurvivesSigkillAndTheStoreStaysWhole) {
  int kills = 24;
  if (const char* env = std::getenv("SG_KILLS")) kills = std::max(1, std::atoi(env));
  TempDir dir;
  auto data = dir.path() / "data";
  std::mt19937 random(20261223);
  std::map<std::string, std::int64_t> reported;
  int killedWhileWriting = 0;
  for (int round = 0; round < kills; ++round) {
    // Writes between frames, as the game's own writes come: a coin here, a lock there.
    auto script = dir.path() / ("round" + std::to_string(round) + ".scenario");
    {
      std::ofstream out(script);
      for (int i = 0; i < 5000; ++i)
        out << "set-pref kill_" << round << "_" << i << " " << (round * 1000 + i) << "\nwait 0.05\n";
    }
    std::size_t before = reported.size();
    GameRun run = playAndKill(data, script, std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1000)(random)));
    collectReported(run.output, reported);
    if (run.killed && reported.size() > before) ++killedWhileWriting;
  }
  ASSERT_GT(killedWhileWriting, kills / 2) << "most kills should land while the game is writing";

  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((data / "store.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr);
  ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), "ok");
  sqlite3_finalize(q);
  sqlite3_close(db);

  Store store(data);
  EXPECT_TRUE(store.saving());
  EXPECT_FALSE(store.setAside().has_value());
  std::size_t missing = 0;
  for (auto& [key, value] : reported)
    if (store.getInt(key) != value) {
      if (++missing <= 5) ADD_FAILURE() << "reported write lost: " << key << " = " << value;
    }
  EXPECT_EQ(missing, 0u) << "of " << reported.size() << " reported writes";
  std::printf("kill test: %d kills (%d while writing), %zu reported writes, %zu lost\n", kills, killedWhileWriting,
              reported.size(), missing);
}

// The game's own flows under kills: buying the locked car and claiming the day's prize over
// and over. After every kill the store must hold each change whole or not at all: never a
// car without its price paid, never a claim recorded without its payout.
TEST(KillTest, APurchaseAndADailyClaimAreWholeAfterEveryKill) {
  int kills = 16;
  if (const char* env = std::getenv("SG_KILLS")) kills = std::max(1, std::atoi(env));
  TempDir dir;
  auto data = dir.path() / "data";
  auto script = dir.path() / "flows.scenario";
  {
    std::ofstream out(script);
    out << "wait 0.1\n";
    // Buying takes a second tap on the grown price button.
    for (int i = 0; i < 400; ++i)
      out << "set-pref Lock_simple_yellow 0\nset-pref Total_Coin 500\nopen-scene Vehicles\nwait 0.2\ntap #Buy\ntap #Buy\nwait 0.1\n"
             "set-pref DailyRewards.LastClaimDate 0\nopen-scene Calendar\nwait 0.3\ntap #ClaimToday\nwait 0.1\n";
  }
  std::mt19937 random(20261225);
  int killedWhilePlaying = 0, bought = 0, claimed = 0;
  for (int round = 0; round < kills; ++round) {
    // A third of the kills at a random moment, the others just after the purchase or the
    // claim has begun to be saved, where a change made of several commits would break.
    const char* triggers[] = {"store: setting `", "store: setting `Lock_simple_yellow` = 1", "Daily rewards: claimed day"};
    const int kind = round % 3;
    auto after = kind == 0 ? std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random))
                           : std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 3)(random));
    GameRun run = playAndKill(data, script, after, {"--start-scene", "Vehicles", "--category", "0", "--date", "2026-12-23"},
                              triggers[kind]);
    killedWhilePlaying += run.killed;
    bought += run.output.find("store: setting `Lock_simple_yellow` = 1 written") != std::string::npos;
    claimed += run.output.find("Daily rewards: claimed day") != std::string::npos;
    // (Keys here are written again and again, so a newer value may be on disk before its line
    // is: the test above holds reported writes to account.)
    Store store(data);
    SCOPED_TRACE("after kill " + std::to_string(round));
    const std::int64_t lock = store.getInt("Lock_simple_yellow"), coins = store.getInt("Total_Coin");
    EXPECT_FALSE(lock == 1 && coins != 0) << "the car unlocked with " << coins << " coins kept";
    EXPECT_EQ(store.getInt("DailyRewards.Sparkles"), store.getInt("MY_REWARD_KEY")) << "a claim paid only in part";
  }
  EXPECT_GT(killedWhilePlaying, kills / 2);
  EXPECT_GT(bought, 0) << "no kill came after a purchase";
  EXPECT_GT(claimed, 0) << "no kill came after a claim";
  std::printf("flow kill test: %d kills, %d after a purchase, %d after a claim\n", kills, bought, claimed);
}

TEST(KillTest, ASheetOpenedWithSparklesIsPaidExactlyOnceAfterEveryKill) {
  int kills = 8;
  if (const char* env = std::getenv("SG_KILLS")) kills = std::max(1, std::atoi(env) / 2);
  TempDir dir;
  auto data = dir.path() / "data";
  auto script = dir.path() / "sheets.scenario";
  {
    // The second sheet costs 10 of the 30 sparkles; the spend is its one store change. One spend
    // a run, so that no kill can land in the script's own resetting of the two keys.
    std::ofstream out(script);
    out << "set-pref DailyRewards.Sparkles 30\nset-pref Garage.Sheet.1 0\nset-pref Garage.Photo.simple_red 1\n"
           "wait 0.2\ntap #Frame_simple_red\nwait 0.8\ntap #Showroom/Tab1\nwait 30\n";
  }
  std::mt19937 random(20270103);
  int opened = 0;
  for (int round = 0; round < kills; ++round) {
    auto after = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 3)(random));
    GameRun run = playAndKill(data, script, after, {"--start-scene", "Garage"}, "store: setting `Garage.Sheet.1` = 1");
    opened += run.output.find("store: setting `Garage.Sheet.1` = 1") != std::string::npos;
    Store store(data);
    SCOPED_TRACE("after kill " + std::to_string(round));
    const std::int64_t sheet = store.getInt("Garage.Sheet.1"), sparkles = store.getInt("DailyRewards.Sparkles");
    EXPECT_TRUE((sheet == 1 && sparkles == 20) || (sheet == 0 && sparkles == 30))
        << "sheet " << sheet << " with " << sparkles << " sparkles left";
  }
  EXPECT_GT(opened, 0) << "no kill came after a sheet was opened";
  std::printf("sheet kill test: %d kills, %d after the sheet opened\n", kills, opened);
}

}  // namespace
}  // namespace sg::test
